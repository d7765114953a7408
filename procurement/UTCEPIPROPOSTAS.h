#pragma once

#include "db/CachedTable.h"

#include <QDialog>

#include <memory>

class CachedTableModel;
class QLabel;
class QPushButton;
class QTableView;

// "Cadastro das Propostas": amount and outcome of each participant's
// proposal in one registered procurement.
class TFrmPropostas final : public QDialog {
    Q_OBJECT
public:
    explicit TFrmPropostas(QWidget* parent = nullptr);
    ~TFrmPropostas() override;

    // The procurement's key, set by the caller before showing the window.
    void setNumero(const QString& numero) { m_numero = numero; }
    void setEmpresa(int empresa) { m_empresa = empresa; }
    void setModalidade(const QString& modalidade) { m_modalidade = modalidade; }
    const QString& numero() const { return m_numero; }
    int empresa() const { return m_empresa; }
    const QString& modalidade() const { return m_modalidade; }

    const CachedTable& cdsPRO() const { return *m_cdsPRO; }
    QTableView* grid() const { return GridPro; }

    // The lines of the outcome column; the field keeps the leading digit.
    static const QStringList& situacoes();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();
    void openList();
    void Salvar();

    std::unique_ptr<CachedTable> m_cdsPRO;
    std::unique_ptr<CachedTable> m_cdsPAT;
    CachedTableModel* m_model;
    QString m_numero;
    int m_empresa = 0;
    QString m_modalidade;
    bool m_opened = false;

    QLabel* lblLicitacao;
    QLabel* lblModalidade;
    QTableView* GridPro;
    QPushButton* btnOK;
    QPushButton* btncancelar;
};
