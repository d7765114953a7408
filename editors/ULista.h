#pragma once

#include "db/CachedTable.h"
#include "export/DataPacket.h"

#include <QDialog>
#include <QString>
#include <QTableView>

class QLabel;
class QLineEdit;
class QPushButton;
class QStandardItemModel;
class QToolButton;

// A SAGRES code list (CODIGO, DESCRICAO) as the relationship editors use it:
// read from its file in the folder of the auxiliary tables, looked up by code.
class ListaSagres {
public:
    // The file's full path in the folder of path code "TD"; empty when the
    // folder cannot be resolved.
    static QString caminho(const QString& arquivo);
    static bool existe(const QString& arquivo);

    explicit ListaSagres(QString arquivo) : m_arquivo(std::move(arquivo)) {}

    // Loads the list when its file exists; otherwise leaves it closed.
    // Returns whether it is open afterwards.
    bool carregar();
    void fechar();
    bool aberta() const { return m_aberta; }
    const QString& arquivo() const { return m_arquivo; }

    // Exact key: the entry's position or -1.
    int localizar(const QString& codigo) const;
    // The first entry, in code order, whose code begins with the prefix; -1 when none.
    int primeiroComPrefixo(const QString& prefixo) const;
    QString codigo(int i) const;
    QString descricao(int i) const;
    int count() const { return m_aberta ? m_dados.rowCount() : 0; }

private:
    QString m_arquivo;
    DataPacket m_dados;
    QList<int> m_ordem; // positions sorted by code
    bool m_aberta = false;
};

// The grids of the relationship editors: F2 is the key that relates a row, not
// the one that edits a cell; an open cell editor can be posted before saving.
class GradeTCE final : public QTableView {
    Q_OBJECT
public:
    using QTableView::QTableView;
    // Writes what is being typed in a cell into the model and closes the editor.
    void post();
    // Closes a cell editor without writing what was typed.
    void cancel();

signals:
    void f2Pressed();
    void keyReleased();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
};

// "LISTA": picks one entry of a SAGRES code list. The caller sets the title
// panel, the domain, the status line and optionally a code prefix, shows it
// through ShowModalDimmed and, on OK, reads the current entry's code.
class TFLista final : public QDialog {
    Q_OBJECT
public:
    explicit TFLista(QWidget* parent = nullptr);

    void setTitulo(const QString& texto);    // title panel pNome
    void setDominio(const QString& dominio); // "01", "09", "10" or "11"
    QString dominio() const { return m_dominio; }
    void setStatus(const QString& texto);   // lblStatus
    void setCodigo(const QString& prefixo); // edCodigo

    // The file of a domain in the folder "TD"; empty for an unknown domain.
    static QString arquivoDoDominio(const QString& dominio);
    // The list the dialog writes when the domain's file is missing; empty for
    // a domain without one.
    static DataPacket tabelaInterna(const QString& dominio);

    // Loads the domain's list (creating the built-in ones) and applies the filter.
    void Pesquisa();

    // The entries shown, and the current one.
    int count() const;
    bool isEmpty() const { return count() == 0; }
    int atual() const;
    QString codigoAtual() const;
    QString descricaoAtual() const;
    QString codigo(int linha) const;
    QString descricao(int linha) const;

    // The list as loaded, before the filter.
    const DataPacket& cdsDados() const { return m_dados; }
    // An entry added to the list; refused when it already holds more than the
    // domain's limit.
    bool inserir(const QString& codigo, const QString& descricao);
    // Entries are never deleted here.
    bool excluir(int linha);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void carregar();
    void filtrar();
    void spHelpClick();

    QLabel* pNome;
    QLabel* lblStatus;
    QLineEdit* edCodigo;
    QLineEdit* edPesquisa;
    QPushButton* BitPesquisar;
    QTableView* DBGrid1;
    QPushButton* btnOK;
    QPushButton* btncancelar;
    QToolButton* spHelp;
    QStandardItemModel* m_modelo;

    QString m_dominio;
    DataPacket m_dados;
    bool m_carregada = false;
};
