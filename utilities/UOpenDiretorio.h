#pragma once

#include <QDialog>
#include <QString>

class QFileSystemModel;
class QLabel;
class QPushButton;
class QTreeView;

// "Selecione o Diretório": picks (and creates or removes) the export's output folder.
class TfrmOpenDiretorio final : public QDialog {
    Q_OBJECT
public:
    explicit TfrmOpenDiretorio(QWidget* parent = nullptr);

    // The chosen folder with a trailing separator; empty unless one was selected.
    const QString& DiretorioSelecionado() const { return m_selecionado; }
    // The folder selected in the tree, as the status bar shows it.
    QString currentPath() const;
    // Selects a folder in the tree (the export window starts at its own folder).
    void setCurrentPath(const QString& path);

private:
    void selectionChanged();
    void selecionar();
    void sair();
    void novaPasta();
    void deletarPasta();

    QPushButton* BitNovaPasta;
    QPushButton* BitDeletePasta;
    QTreeView* RzShellTree1;
    QFileSystemModel* m_model;
    QPushButton* BitOk;
    QPushButton* BitCancelar;
    QLabel* RzStatusBar1;
    QString m_selecionado;
};
