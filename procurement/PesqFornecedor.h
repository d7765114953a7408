#pragma once

#include "db/CachedTable.h"

#include <QDialog>

#include <memory>
#include <optional>

class CachedTableModel;
class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;
class QTableView;

// "Pesquisa Fornecedor": finds a supplier of the suite's register by code,
// company name or trade name.
class TFrmPesqFornecedor final : public QDialog {
    Q_OBJECT
public:
    enum Opcao { PorCodigo = 0, PorRazaoSocial = 1, PorNomeFantasia = 2 };
    enum Filtro { ComecaCom = 0, Contem = 1 };

    struct Fornecedor {
        QString nome;      // NOME
        QString documento; // DOCUMENTO (CPF/CNPJ)
    };

    explicit TFrmPesqFornecedor(QWidget* parent = nullptr);
    ~TFrmPesqFornecedor() override;

    // The current supplier of the list; nothing when the list is empty.
    std::optional<Fornecedor> selected() const;
    const CachedTable& Query1() const { return *m_query; }
    QTableView* grid() const { return DBGrid1; }
    QString statusText() const;

    // The condition for a search text, as the options stand.
    static QString condition(Opcao opcao, Filtro filtro, const QString& texto);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void pesquisar();
    void opcaoChanged(int id);
    void move(int row);
    void updateStatus();

    std::unique_ptr<CachedTable> m_query;
    CachedTableModel* m_model;

    QGroupBox* RadioGroup1;
    QButtonGroup* m_opcoes;
    QGroupBox* RadioGroup2;
    QButtonGroup* m_filtros;
    QLineEdit* MaskEdit1;
    QPushButton* BitBtn3;
    QTableView* DBGrid1;
    QPushButton* BitBtn5;
    QPushButton* BitBtn6;
    QPushButton* BitBtn7;
    QPushButton* BitBtn8;
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;
    QStatusBar* StatusBar1;
    QLabel* m_panel;
};
