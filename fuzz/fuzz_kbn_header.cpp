// Fuzzes the firmware image header reader with whole files: lines of any length and bytes,
// with or without "ENDHEADER", and the texts built from what it read.

#include "admin/kbn_header.h"

#include <QBuffer>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QBuffer file;
    file.setData(reinterpret_cast<const char*>(data), qsizetype(size));
    file.open(QIODevice::ReadOnly | QIODevice::Text);
    if (const std::optional<tcKbnHeader> header = readKbnHeader(file)) {
        // The texts shown to the user are built from every value read.
        if (header->verifyText().isEmpty() || header->signatureRefusal().isEmpty())
            __builtin_trap();
        (void)header->signatureAccepted();
    }
    (void)kbnBlockCount(qint64(size) << 16, 1024);
    return 0;
}
