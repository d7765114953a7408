#pragma once

#include "db/CachedTable.h"

#include <QDialog>

#include <memory>

class CachedTableModel;
class QLabel;
class QPushButton;
class QTableView;

// "Lista de Participantes": the bidders of one registered procurement, picked
// from the supplier register.
class TFrmParticipantes final : public QDialog {
    Q_OBJECT
public:
    explicit TFrmParticipantes(QWidget* parent = nullptr);
    ~TFrmParticipantes() override;

    // The procurement's key, set by the caller before showing the window.
    void setNumero(const QString& numero) { m_numero = numero; }
    void setEmpresa(int empresa) { m_empresa = empresa; }
    void setModalidade(const QString& modalidade) { m_modalidade = modalidade; }
    const QString& numero() const { return m_numero; }
    int empresa() const { return m_empresa; }
    const QString& modalidade() const { return m_modalidade; }

    const CachedTable& cdsPAT() const { return *m_cdsPAT; }
    QTableView* grid() const { return GridPro; }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormShow();
    void openList();
    void pesquisar(); // F2
    void excluir();   // F8
    void inserir();   // Insert, or moving below the last row
    void Salvar();
    int currentRow() const;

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
