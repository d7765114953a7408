#pragma once

#include "editors/UContaPI.h"

class QLineEdit;
class QPushButton;

// "Acerta Elenco Contábil para Exportar para o  SAGRES": the month in which
// each accounting account of each entity is sent.
class TfrmContaContabilPI final : public TfrmContaPI {
    Q_OBJECT
public:
    explicit TfrmContaContabilPI(QWidget* parent = nullptr);

    static const QString kQuery;
    // The account as the list shows it: the code followed by the entity in two digits.
    static QString conta(const QString& balco, qint64 empresa);

protected:
    void open() override;
    void computeFields() override;
    bool accepts(int row) const override;

private:
    void filtrar();

    QLineEdit* edConta;
    QPushButton* BitAplicar;
    QString m_filter; // the start of the accounts listed; empty lists all
};
