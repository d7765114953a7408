#pragma once

#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>

class QTreeWidget;

// One module loaded in the process and what it was built to need.
struct ModuleInfo {
    QString fileName;
    QStringList contains;        // parts the module declares, when its format lists them
    QStringList requiredModules; // the modules it needs
    QString description;
};

// Every module loaded in the process, in load order.
QList<ModuleInfo> loadedModules();
// The modules an ELF shared object or executable needs (its DT_NEEDED entries);
// empty for other files.
QStringList elfNeeded(const QString& path);

// "Package Information": the loaded modules, shown at start-up on request.
class TFrmPackage final : public QDialog {
    Q_OBJECT
public:
    explicit TFrmPackage(QWidget* parent = nullptr);
    QTreeWidget* tree() const { return TreeView1; }

private:
    QTreeWidget* TreeView1;
};
