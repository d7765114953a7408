#pragma once

#include "editors/UContaPI.h"

class QComboBox;
class QPushButton;

// "Acerta Conta Corrente para Exportar para o  SAGRES": the month in which
// each bank current account is sent.
class TfrmContaCorrentePI final : public TfrmContaPI {
    Q_OBJECT
public:
    explicit TfrmContaCorrentePI(QWidget* parent = nullptr);

    // The list of every account of every entity.
    static const QString kDesignQuery;

protected:
    void open() override;

private:
    void aplicar();

    QComboBox* cboEnt;
    QPushButton* BitAplicar;
};
