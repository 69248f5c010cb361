/*
 * Connects standard output, error and input to tcAdminTool and returns its exit status, with the
 * program name dropped from the arguments.
 */
#include "tools/k7admin/admin_tool.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    QTextStream in(stdin);
    tcAdminTool tool(out, err, in);
    return tool.run(QCoreApplication::arguments().mid(1));
}
