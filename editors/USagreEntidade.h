#pragma once

#include "db/CachedTable.h"

#include <QDialog>

class CachedTableModel;
class QPushButton;
class QTableView;
class QToolButton;

// "Relacionamento das Entidades Contábeis (QORA - SAGRES)": the SAGRES
// managing-unit code of each accounting entity (TABEMPRESA.CODAUDESP).
class TFSagreEntidade final : public QDialog {
    Q_OBJECT
public:
    explicit TFSagreEntidade(QWidget* parent = nullptr);

    CachedTable& cdsEntidade() { return m_entidade; }
    QTableView* grid() const { return DBGrid1; }

    // Saves the changes; the window stays open.
    void btnOKClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void open();

    CachedTable m_entidade;
    CachedTableModel* m_model;
    QTableView* DBGrid1;
    QPushButton* btnOK;
    QPushButton* btncancelar;
    QToolButton* spHelp;
    bool m_opened = false;
};
