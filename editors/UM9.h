#pragma once

#include "app/CachedTableModel.h"
#include "db/CachedTable.h"
#include "editors/ULista.h"

#include <QDialog>

#include <memory>

class QComboBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QToolButton;

// Relates the suite's extra-budget revenue and expense items and its budget
// revenue items to the SAGRES codes (BALCO_TCE) and marks which are exported
// (EXP_TCE). One window, three pages; the caller shows exactly one of them.
class TFM9 final : public QDialog {
    Q_OBJECT
public:
    enum class Pagina { Receita, Despesa, Orcamentaria };

    explicit TFM9(QWidget* parent = nullptr);
    ~TFM9() override;

    // What the menu entries "09.", "10." and "11." do: warn when the transfer
    // item of an extra-budget page is not set (the window opens all the same),
    // then show the window on its page through ShowModalDimmed.
    static int Executar(Pagina pagina, QWidget* parent = nullptr);

    void setTitulo(const QString& texto); // title panel pNome
    // Shows only this page; set before the window is shown.
    void mostrarPagina(Pagina pagina);
    Pagina paginaVisivel() const { return m_visivel; }

    // The lists of the pages (both revenue pages share the revenue list).
    CachedTable& QRRECDIS() { return m_recdis; }
    CachedTable& QRDESDIS() { return m_desdis; }
    GradeTCE* grade(Pagina pagina) const;

    // The actions of the buttons, the grid menu and F2.
    void BitAplicarClick();
    void BitClassificarClick();
    void marcarTodos(bool marcar);     // page buttons: no save
    void marcarTodosMenu(bool marcar); // grid menu: then save
    bool btnOKClick();                 // save routine; true when it succeeded
    void relacionar();                 // F2 in the visible page's grid

protected:
    void showEvent(QShowEvent* event) override;

private:
    struct Pagina_;
    Pagina_& pagina(Pagina p);
    Pagina_& atual() { return pagina(m_visivel); }

    void abrir();
    QString exclusaoReceita() const;
    QString exclusaoDespesa() const;
    bool consultar(Pagina_& p, const QString& sql);
    int contar(const QString& sql);
    void irParaPrimeira(Pagina_& p);
    void irParaLinha(Pagina_& p, int linha);
    void atualizarStatus(Pagina_& p);
    bool codigoInvalido(const Pagina_& p, int linha) const;
    void preencherVazios(bool corrigirPontos);

    CachedTable m_recdis;
    CachedTable m_desdis;
    std::unique_ptr<Pagina_> m_paginas[3];
    Pagina m_visivel = Pagina::Receita;
    bool m_aberta = false;

    QLabel* pNome;
    QTabWidget* PageControl1;
    QComboBox* cboEnt;
    QPushButton* BitAplicar;
    QPushButton* BitClassificar;
    QLabel* lblCorrigido;
    QPushButton* btnImportar;
    QPushButton* btnOK;
    QPushButton* btncancelar;
    QToolButton* SpeedButton2;
};
