#include "app/MessageService.h"
#include "app/PackForm.h"
#include "app/PrincipalPB.h"
#include "db/DataModule.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("TCE-PB"));
    MessageBoxSink sink;
    ScopedMessageSink scopedSink(&sink);

    // The second argument is the user's name; "design" asks for the package list first.
    const QString user = QApplication::arguments().value(1);
    TFrmPrincipalPB2008 principal(user);
    Tdm dm;
    if (user == u"design") {
        TFrmPackage package;
        package.exec();
    }
    principal.showMaximized();
    // A missing database ends the module right after its message.
    if (sink.terminationRequested())
        return 1;
    return app.exec();
}
