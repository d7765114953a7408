#pragma once

#include <QDialog>
#include <QList>
#include <QString>

class QLineEdit;
class QPushButton;
class QTableWidget;

// "Pesquisa de Empresas": picks the accounting entity to export.
class TFrmPesquisaEmpresa final : public QDialog {
    Q_OBJECT
public:
    struct Empresa {
        QString empresa;   // EMPRESA
        QString nome;      // NOME
        QString codaudesp; // CODAUDESP, empty when the entity has none
    };

    explicit TFrmPesquisaEmpresa(QWidget* parent = nullptr);

    // The current row of the list; what the caller reads after OK.
    Empresa selected() const;
    // Makes the row of an entity current; false when it is not listed.
    bool locate(const QString& empresa);
    QTableWidget* grid() const { return gridpesquisa; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void open();
    void fill();

    QLineEdit* edPesquisa;
    QTableWidget* gridpesquisa;
    QPushButton* btnOk;
    QPushButton* BitBtn1;
    QList<Empresa> m_rows;
    bool m_opened = false;
};
