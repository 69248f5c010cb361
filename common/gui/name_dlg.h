#pragma once

#include "presets/name_rules.h"

#include <QDialog>

#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

// A small modal dialog that asks for a name and accepts it only when its rule does: a name the
// rule refuses without a message is ignored, one it refuses with a message shows the message and
// leaves the focus in the name field. The rename and new-folder dialogs are made from it with
// the library name rule. GUI thread.
class tcNameDlg : public QDialog {
    Q_OBJECT

public:
    // What sets one name dialog apart from another.
    struct tcKind {
        QString title;
        QString label;
        int maxLength;
        std::function<tcNameVerdict(const QString&)> verdict;
        QString messageTitle;
    };

    // The kind of a dialog under the library name rule.
    static tcKind libraryKind(const QString& title, const QString& label, int maxLength, tcSpaceText spaceText,
                              const QString& messageTitle);

    tcNameDlg(const tcKind& kind, const QString& initialName, QWidget* parent);

    // The name as typed (the accepted name once the dialog is accepted).
    QString name() const;
    int maxLength() const;
    // Runs the dialog; the accepted name, or nothing when it was cancelled.
    std::optional<QString> askName();

private slots:
    void on_pushBtn_OK_clicked();

private:
    tcKind m_kind;
    QLabel* label_NAME;
    QLineEdit* edit_NAME;
    QPushButton* pushBtn_OK;
    QPushButton* pushBtn_CANCEL;
};
