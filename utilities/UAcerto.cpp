/*
 * Builds a dialog with three alike groups, for programs, actions and budget units, each setting
 * one record's insertion date to the first day of a chosen month. The constructor lays the groups
 * out from one table and wires each group's run and lookup buttons to executar or consultar with
 * its kind. group maps a kind to its widgets, and kTargets, indexed by the same kind, supplies the
 * SQL and the messages. On first show load fills the month lists from the client's year; executar
 * checks the input, then looks the code up and updates it in one transaction.
 */
#include "utilities/UAcerto.h"

#include "app/DialogServices.h"
#include "app/WindowStyle.h"
#include "db/DataModule.h"
#include "db/Messages.h"
#include "utilities/UConsulta.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QToolButton>
#include <QVBoxLayout>

#include <array>

namespace {

// Title of the final result box that executar shows, whether the update worked, found nothing or
// failed.
const QString kAtencao = QStringLiteral("ATENÇÃO");

// What differs between the three groups: the table, its key and the texts.
struct Target {
    // The code closes both statements as a literal, so that a code of any
    // length is compared as typed and a quote in it stays inside.
    const char* lookup; // the record, by its code
    const char* update; // the new insertion date, by the code
    // Shown by executar when the code field is empty, before any database work.
    const char* missingCode;
    // Shown after the transaction commits when the lookup returned no row, so nothing was updated.
    const char* notFound;
    const char* filtro;  // the query window's list without a condition
    const char* campo;   // its search condition up to LIKE
    const char* command; // its list when it opens
    const char* column;  // the column handed back
};

// Indexed directly by the kind in executar and consultar, so the rows must stay in the order
// Programa, Acao, Unidade, the same order group and the constructor use.
const std::array<Target, 3> kTargets = {{
    {"SELECT A.PROGRAMA, A.NOME FROM TABPROGRAMA A WHERE A.PROGRAMA = ",
     "UPDATE TABPROGRAMA SET DT_INSERIR = '01.%1' WHERE PROGRAMA = ",
     "Digite um Programa Antes de Executar ...",
     "Programa Não Encontrada, Verifique a Existencia dessa Conta",
     "SELECT DISTINCT A.PROGRAMA, A.NOME, B.OBJETIVOS, DT_INSERIR  FROM TABPROGRAMA A  LEFT JOIN "
     "PPATABPROGRAMAS B ON B.PROGRAMA = A.PROGRAMA ",
     " where UPPER(A.PROGRAMA) LIKE ",
     "SELECT DISTINCT A.PROGRAMA, A.NOME, B.OBJETIVOS, DT_INSERIR   FROM TABPROGRAMA A  LEFT JOIN "
     "PPATABPROGRAMAS B ON B.PROGRAMA = A.PROGRAMA ",
     "PROGRAMA"},
    {"SELECT * FROM TABPROJATIV WHERE PROJATIV = ",
     "UPDATE TABPROJATIV SET DT_INSERIR = '01.%1' WHERE PROJATIV = ", "Digite uma Ação Antes de Executar ...",
     "Ação Não Encontrada, Verifique a Existencia dessa Conta",
     "SELECT DISTINCT TABPROJATIV.PROJATIV, TABPROJATIV.NOME, DT_INSERIR FROM TABPROJATIV ",
     " where UPPER(PROJATIV) LIKE ",
     "SELECT DISTINCT TABPROJATIV.PROJATIV, TABPROJATIV.NOME, DT_INSERIR FROM TABPROJATIV", "PROJATIV"},
    // DESORC also has a CODLO: the condition names the unit's own.
    {"SELECT * FROM TABUNIDADE WHERE CODLO = ", "UPDATE TABUNIDADE SET DT_INSERIR = '01.%1' WHERE CODLO = ",
     "Digite uma Unidade Antes de Executar ...",
     "Unidade Não Encontrada, Verifique a Existência dessa Unidade",
     "SELECT DISTINCT TABUNIDADE.CODLO AS CODLO, TABUNIDADE.NOME, TABUNIDADE.DT_INSERIR FROM TABUNIDADE "
     "LEFT JOIN DESORC ON DESORC.CODLO = TABUNIDADE.CODLO",
     " where UPPER(TABUNIDADE.CODLO) LIKE ",
     "SELECT DISTINCT TABUNIDADE.CODLO, TABUNIDADE.NOME, TABUNIDADE.DT_INSERIR FROM TABUNIDADE LEFT JOIN "
     "DESORC ON DESORC.CODLO = TABUNIDADE.CODLO",
     "CODLO"},
}};

// The table texts hold accented characters, so they are read as UTF-8 before reaching Qt.
QString s(const char* text) {
    return QString::fromUtf8(text);
}

// Used for the input checks in executar, as opposed to the result box titled with kAtencao.
void plainMessage(const QString& text) {
    showMessage(QStringLiteral("TCE-PB"), text, MessageIcon::Information);
}

} // namespace

TfrmAcerto::TfrmAcerto(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), Edit1(new QLineEdit(this)),
      Edit2(new QLineEdit(this)), Edit3(new QLineEdit(this)), cboAno(new QComboBox(this)),
      cboAno2(new QComboBox(this)), cboAno3(new QComboBox(this)),
      BitBtn1(new QPushButton(QStringLiteral("Executar"), this)),
      BitBtn2(new QPushButton(QStringLiteral("Executar"), this)),
      BitBtn4(new QPushButton(QStringLiteral("Executar"), this)), btnconsulta(new QToolButton(this)),
      SpeedButton1(new QToolButton(this)), SpeedButton2(new QToolButton(this)), spHelp(new QToolButton(this)),
      btncancelar(new QPushButton(QStringLiteral("&Voltar"), this)) {
    setObjectName(QStringLiteral("frmAcerto"));
    setWindowTitle(QStringLiteral("Acerta Informações Gerais para Importação"));

    // One row per group names the widgets built above and the kind their buttons pass on, so the
    // loop below builds all three boxes alike.
    struct Layout {
        const char* caption;
        const char* codeLabel;
        QLineEdit* code;
        const char* codeName;
        QComboBox* reference;
        const char* referenceName;
        QPushButton* run;
        const char* runName;
        QToolButton* lookup;
        const char* lookupName;
        Kind kind;
    };
    const Layout groups[] = {
        {" Acerto de Cadastro de Programas (Orçamento) ", "Informe o Programa:", Edit1, "Edit1", cboAno,
         "cboAno", BitBtn1, "BitBtn1", btnconsulta, "btnconsulta", Programa},
        {" Acerto de Cadastro de Ação (Orçamento)", "Informe a Ação:", Edit2, "Edit2", cboAno2, "cboAno2",
         BitBtn2, "BitBtn2", SpeedButton1, "SpeedButton1", Acao},
        {" Acerto de Cadastro de Unidades Orçamentárias (Orçamento)", "Informe a Unidade:", Edit3, "Edit3",
         cboAno3, "cboAno3", BitBtn4, "BitBtn4", SpeedButton2, "SpeedButton2", Unidade},
    };

    auto* body = new QVBoxLayout;
    body->setContentsMargins(10, 8, 10, 8);
    for (const Layout& g : groups) {
        g.code->setObjectName(s(g.codeName));
        g.reference->setObjectName(s(g.referenceName));
        // Editable so a reference can be typed when load offers no months; NoInsert keeps typed
        // text out of the list.
        g.reference->setEditable(true);
        g.reference->setInsertPolicy(QComboBox::NoInsert);
        g.run->setObjectName(s(g.runName));
        // With auto-default off, Enter in a code field does not fire a run button that merely had
        // focus.
        g.run->setAutoDefault(false);
        g.lookup->setObjectName(s(g.lookupName));
        g.lookup->setText(QStringLiteral("..."));
        g.lookup->setToolTip(QStringLiteral("Consultar"));
        // Copied into a local so each lambda captures its own group's kind by value, not the
        // loop's row.
        const Kind kind = g.kind;
        connect(g.run, &QPushButton::clicked, this, [this, kind] { executar(kind); });
        connect(g.lookup, &QToolButton::clicked, this, [this, kind] { consultar(kind); });

        auto* box = new QGroupBox(s(g.caption), this);
        auto* grid = new QGridLayout(box);
        auto* codeLabel = new QLabel(s(g.codeLabel), box);
        codeLabel->setBuddy(g.code);
        auto* referenceLabel =
            new QLabel(QStringLiteral("Selecione a Referência que Deseja Importar no SAGRES"), box);
        referenceLabel->setBuddy(g.reference);
        auto* codeRow = new QHBoxLayout;
        codeRow->addWidget(g.code, 1);
        codeRow->addWidget(g.lookup);
        grid->addWidget(codeLabel, 0, 0);
        grid->addWidget(referenceLabel, 0, 1);
        grid->addLayout(codeRow, 1, 0);
        grid->addWidget(g.reference, 1, 1);
        grid->addWidget(g.run, 1, 2);
        grid->setColumnStretch(0, 1);
        grid->setColumnStretch(1, 2);
        body->addWidget(box);
    }

    spHelp->setObjectName(QStringLiteral("spHelp"));
    spHelp->setText(QStringLiteral("?"));
    spHelp->setToolTip(QStringLiteral("Abrir Arquivo de Ajuda"));
    connect(spHelp, &QToolButton::clicked, this,
            [] { OpenHelpTopic(QStringLiteral("::/IDH_Topic1800.htm")); });
    btncancelar->setObjectName(QStringLiteral("btncancelar"));
    btncancelar->setAutoDefault(false);
    connect(btncancelar, &QPushButton::clicked, this, &QDialog::reject);

    // Kept on the window though never shown; it has no action.
    auto* todas = new QPushButton(QStringLiteral("Colocar todas as Contas na Referência"), this);
    todas->setObjectName(QStringLiteral("btnTodas"));
    todas->setAutoDefault(false);
    todas->setVisible(false);

    auto* bottom = new QHBoxLayout;
    bottom->setContentsMargins(10, 0, 10, 10);
    bottom->addWidget(spHelp);
    bottom->addWidget(todas);
    bottom->addStretch();
    bottom->addWidget(btncancelar);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(titlePanel(QStringLiteral("  Acerta Informações Gerais para Importação"), this));
    layout->addLayout(body);
    layout->addStretch();
    layout->addLayout(bottom);
    resize(620, 380);
}

void TfrmAcerto::showEvent(QShowEvent* event) {
    // The lists are filled on the first show only, so hiding and showing the dialog again keeps
    // the user's choices.
    if (!m_loaded) {
        m_loaded = true;
        load();
    }
    QDialog::showEvent(event);
}

void TfrmAcerto::load() {
    cboAno->clear();
    cboAno2->clear();
    cboAno3->clear();
    // Stays 0 when there is no data module, when the field reads as no number, or when the read
    // throws, and 0 falls outside the range below, leaving the lists empty.
    int mexer = 0;
    try {
        if (Tdm* dm = Tdm::current())
            mexer = dm->qrCliente().text(QStringLiteral("MEXER")).trimmed().toInt();
    } catch (const fb::DatabaseError& e) {
        showMessage(QStringLiteral("Erro"), e.message(), MessageIcon::Error);
    }
    // The references are offered only for the exercises this list was made
    // for; in any other the user types them.
    if (mexer < 2007 || mexer > 2010)
        return;
    QStringList references;
    // For a year of 2008 this gives "01.2008" through "12.2008", zero-padded to the two digits
    // referenceDate requires.
    for (int month = 1; month <= 12; ++month)
        references.append(QStringLiteral("%1.%2").arg(month, 2, 10, QLatin1Char('0')).arg(mexer));
    // Offered, not chosen: the user picks the month to send in.
    for (QComboBox* combo : {cboAno, cboAno2, cboAno3}) {
        combo->addItems(references);
        // Index -1 leaves the text empty, so executar asks for a reference until the user picks or
        // types one.
        combo->setCurrentIndex(-1);
    }
}

TfrmAcerto::Group TfrmAcerto::group(Kind kind) const {
    switch (kind) {
    case Programa:
        return {Edit1, cboAno};
    case Acao:
        return {Edit2, cboAno2};
    case Unidade:
        // Unidade breaks out to the final return, which also serves any other value, so the
        // function always returns a group.
        break;
    }
    return {Edit3, cboAno3};
}

std::optional<QDate> TfrmAcerto::referenceDate(const QString& reference) {
    // Exactly two month digits, a dot and four year digits: "3.2008" and "03/2008" fail the match.
    static const QRegularExpression pattern(QStringLiteral("^(\\d{2})\\.(\\d{4})$"));
    const QRegularExpressionMatch m = pattern.match(reference.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    const QDate date(m.captured(2).toInt(), m.captured(1).toInt(), 1);
    // The pattern lets "13.2008" or "00.2008" through; QDate rejects those months, and year 0 is
    // refused as well.
    if (!date.isValid() || date.year() < 1)
        return std::nullopt;
    return date;
}

void TfrmAcerto::executar(Kind kind) {
    const Group g = group(kind);
    const Target& t = kTargets[kind];
    // The checks run in order, reference, code, then format, and each stops at the first problem
    // and focuses the widget to correct.
    if (g.reference->currentText().isEmpty()) {
        plainMessage(QStringLiteral("Selecione um Referência Antes de Executar ..."));
        g.reference->setFocus();
        return;
    }
    if (g.code->text().isEmpty()) {
        plainMessage(s(t.missingCode));
        g.code->setFocus();
        return;
    }
    // The reference becomes the first day of its month; a text that is no
    // month would otherwise reach the database as a date of its own making.
    const std::optional<QDate> date = referenceDate(g.reference->currentText());
    if (!date) {
        plainMessage(QStringLiteral("Referência Inválida, Informe no Formato MM.AAAA ..."));
        g.reference->setFocus();
        return;
    }

    const QString code = g.code->text();
    QString message;
    try {
        Tdm* dm = Tdm::current();
        if (!dm)
            throw fb::DatabaseError(QStringLiteral("sem conexão"));
        // The lookup and the update share this transaction, so the update touches only a code the
        // lookup has just seen.
        fb::Transaction tra(dm->Conexao());
        bool found = false;
        {
            // Scoped in its own block so the lookup statement is finished before the update runs
            // on the same transaction.
            fb::Statement lookup(tra, s(t.lookup) + fb::quoted(code));
            lookup.open();
            found = lookup.next();
        }
        if (found) {
            // The reference, checked to be "MM.YYYY", completes the literal of its first day.
            fb::Statement update(tra,
                                 s(t.update).arg(g.reference->currentText().trimmed()) + fb::quoted(code));
            update.execute();
        }
        // Committed even when nothing was found; the lookup changed nothing, so the message alone
        // tells the two outcomes apart.
        tra.commit();
        message = found ? QStringLiteral("Operação Efetuada Com Sucesso!") : s(t.notFound);
    } catch (const std::exception&) {
        // Any exception from the connection, lookup, update or commit ends here with one generic
        // message, and no success message is shown.
        message = QStringLiteral("Ocorreram Alguns Erros, Operação Cancelada");
    }
    showMessage(kAtencao, message, MessageIcon::Information);
}

void TfrmAcerto::consultar(Kind kind) {
    const Group g = group(kind);
    const Target& t = kTargets[kind];
    TfrmCosulta consulta(this);
    // filtro is the list with no condition and campo is the condition up to LIKE, where the query
    // window adds the text being searched.
    consulta.filtro = s(t.filtro);
    consulta.campo = s(t.campo);
    consulta.setCommandText(s(t.command));
    // Without a current row there is nothing to hand back.
    if (ShowModalDimmed(&consulta) == mrOk && consulta.hasCurrentRow())
        g.code->setText(consulta.value(s(t.column)));
    // Focus returns to the code field either way, ready for executar.
    g.code->setFocus();
}
