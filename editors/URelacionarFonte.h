#pragma once

#include "app/CachedTableModel.h"
#include "db/CachedTable.h"
#include "editors/ULista.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QToolButton;

// Relates the suite's funding sources (VINCODIGO) to the SAGRES funding-source
// codes, kept in VINCODIGO.VINCODIGO_TCE for the payment files.
class TFrmRelacionarFonte final : public QDialog {
    Q_OBJECT
public:
    explicit TFrmRelacionarFonte(QWidget* parent = nullptr);

    CachedTable& cdsFonte() { return m_fonte; }
    GradeTCE* grade() const { return DBGrid1; }
    const ListaSagres& cdsXML_FONTE() const { return m_lista; }

    bool btnOKClick(); // save routine; true when it succeeded
    void relacionar(); // F2 in the grid

public slots:
    void reject() override; // Voltar: pending changes are dropped

protected:
    void showEvent(QShowEvent* event) override;

private:
    void abrir();
    void atualizarStatus();
    bool codigoInvalido(int linha) const;

    CachedTable m_fonte;
    ListaSagres m_lista;
    CachedTableModel* m_modelo;
    bool m_aberta = false;

    QLabel* PnTitulo;
    GradeTCE* DBGrid1;
    QLabel* lblTitulo2;
    QPushButton* btnOK;
    QPushButton* btncancelar;
    QToolButton* spHelp;
};
