/*
 * Runs a two-page dialog for registering procurements: the first page edits the single row held in
 * m_cdsLICITA, and the second lists TCEPI_LICIT rows in m_cdsVIS, filtered by the entity chosen in
 * cboEntidade. Buttons switch the fields between browse and edit mode through applyMode. Salvar
 * validates the fields, post copies them into the row, and applyList writes it. The row is then
 * reopened by its key (NUMERO, EMPRESA, MODALIDADE) and the list is reloaded. Double-clicking a
 * list row loads it on the first page. Participantes and Propostas open child windows for the key
 * of the row shown.
 */
#include "procurement/UTCELICITACAO.h"

#include "app/CachedTableModel.h"
#include "app/DialogServices.h"
#include "db/DataModule.h"
#include "db/Messages.h"
#include "editors/LocalizaEmpresa.h"
#include "procurement/RegisterSupport.h"
#include "procurement/UTCEPARTICIPANTES.h"
#include "procurement/UTCEPIPROPOSTAS.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

using namespace procurement;

namespace {

const QString kAtencao = QStringLiteral("ATENÇÃO");
const QString kPreencher = QStringLiteral("O Campo deve ser Preenchido !");
// Lists every entity's procurements; used when the selector is at TODAS (index 0) and after each
// save or delete.
const QString kAllSql = QStringLiteral("SELECT * FROM TCEPI_LICIT ORDER BY NUMERO");
const QString kDateFormat = QStringLiteral("dd/MM/yyyy");

// Column layout shared by both tables. The three asKey fields are the key that openOne queries by
// and that openKeyWindow hands on. The text sizes match the editors: the NUMERO mask gives 10
// characters ("12345/2024"), the combos are cut to 30, and the memo is cut to 250.
QList<CachedTable::Field> licitFields() {
    using T = CachedTable::Type;
    return {CachedTable::Field(QStringLiteral("EMPRESA"), T::Integer).asKey(),
            CachedTable::Field(QStringLiteral("NUMERO"), T::Text, 10).asKey(),
            CachedTable::Field(QStringLiteral("MODALIDADE"), T::Text, 30).asKey(),
            CachedTable::Field(QStringLiteral("TIPO"), T::Text, 30),
            CachedTable::Field(QStringLiteral("DATAHOMO"), T::Date),
            CachedTable::Field(QStringLiteral("VALOR"), T::Numeric),
            CachedTable::Field(QStringLiteral("PROPOSTA"), T::Integer),
            CachedTable::Field(QStringLiteral("DESCRICAO"), T::Text, 250)};
}

// Salvar requires at least 9 digits. "12345/2024" has 9 and passes. "123/2024" has 7 and is
// refused.
int digitCount(const QString& text) {
    int n = 0;
    for (QChar c : text)
        n += c.isDigit() ? 1 : 0;
    return n;
}

// An empty style sheet drops the grey background and restores the widget's default look.
void setBrowseLook(QWidget* w, bool browse) {
    w->setStyleSheet(browse ? QStringLiteral("background-color: #E8E8E8;") : QString());
}

// Empty text becomes NULL, so missingRequired in post sees a blank field as missing rather than as
// an empty string.
QVariant textOrNull(const QString& text) {
    return text.isEmpty() ? QVariant() : QVariant(text);
}

} // namespace

// Each line is stored whole, code included, in MODALIDADE. Item 0 is 37 characters long, so it
// reaches the row cut to 30 by the line edit's max length and by left(30) in post.
const QStringList& TFrmLicitacao::modalidades() {
    static const QStringList lines = {QStringLiteral("0 - Pregão (Eletrônico e Pressencial)"),
                                      QStringLiteral("1 - Concorrência"),
                                      QStringLiteral("2 - Tomada de Preço"),
                                      QStringLiteral("3 - Convite"),
                                      QStringLiteral("4 - Concurso"),
                                      QStringLiteral("5 - Leilão"),
                                      QStringLiteral("6 - Dispensa por Valor"),
                                      QStringLiteral("7 - Dispensa por Outros Motivos"),
                                      QStringLiteral("8 - Inexigível"),
                                      QStringLiteral("9 - Sem Licitação")};
    return lines;
}

const QStringList& TFrmLicitacao::tiposObjeto() {
    static const QStringList lines = {QStringLiteral("1 - Obras e Serviços  de Engenharia"),
                                      QStringLiteral("2 - Compras e Serviços"),
                                      QStringLiteral("3 - Alienação")};
    return lines;
}

// Both tables use TCEPI_LICIT with the same field list. Only m_cdsLICITA, the one posted and
// applied, is given WhereMode::KeyOnly. Widgets are built on the two tab pages, and the buttons
// are wired to the slots below.
TFrmLicitacao::TFrmLicitacao(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      m_cdsLICITA(std::make_unique<CachedTable>(QStringLiteral("TCEPI_LICIT"), licitFields(),
                                                CachedTable::WhereMode::KeyOnly)),
      m_cdsVIS(std::make_unique<CachedTable>(QStringLiteral("TCEPI_LICIT"), licitFields())) {
    setObjectName(QStringLiteral("FrmLicitacao"));
    setWindowTitle(QStringLiteral("Cadastro de Licitações Homologadas"));

    // Every window starts from a fresh connection; the next access opens it.
    if (Tdm* dm = Tdm::current())
        dm->disconnect();

    // Returns the widget so the helper can also be used inside the button lambda. Object names
    // match the member names.
    const auto named = [](QWidget* w, const char* name) {
        w->setObjectName(QString::fromLatin1(name));
        return w;
    };

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    auto* tsCadastro = new QWidget;
    tsCadastro->setObjectName(QStringLiteral("tsCadastro"));
    auto* tsVisualizar = new QWidget;
    tsVisualizar->setObjectName(QStringLiteral("tsVisualizar"));
    PageControl1->addTab(tsCadastro, QStringLiteral("  Cadastro da Licitação   "));
    PageControl1->addTab(tsVisualizar, QStringLiteral("   Visualizar Licitação   "));

    // First page: the fields of one procurement.
    DBEdit3 = new QLineEdit(tsCadastro);
    named(DBEdit3, "DBEdit3");
    // Accepts an entity code from 0 to 999999. Empty text fails toLongLong in post and is stored
    // as NULL.
    DBEdit3->setValidator(new QIntValidator(0, 999999, DBEdit3));
    DBEdit3->setMaximumWidth(90);
    spEntidade = new QToolButton(tsCadastro);
    named(spEntidade, "spEntidade");
    spEntidade->setText(QStringLiteral("..."));
    spEntidade->setToolTip(QStringLiteral("Pesquisar Entidade"));
    spEntidade->setFocusPolicy(Qt::NoFocus);

    DBEdit1 = new QLineEdit(tsCadastro);
    named(DBEdit1, "DBEdit1");
    // Five digits of number and four of year; the slash is kept in the value.
    DBEdit1->setInputMask(QStringLiteral("00000/0000;_"));
    DBEdit1->setMaximumWidth(120);

    // Editable with NoInsert: the user may type free text up to 30 characters, but it is never
    // added to the item list.
    DBComboBox1 = new ReadOnlyComboBox(tsCadastro);
    named(DBComboBox1, "DBComboBox1");
    DBComboBox1->setEditable(true);
    DBComboBox1->setInsertPolicy(QComboBox::NoInsert);
    DBComboBox1->addItems(modalidades());
    DBComboBox1->lineEdit()->setMaxLength(30);

    DBComboBox2 = new ReadOnlyComboBox(tsCadastro);
    named(DBComboBox2, "DBComboBox2");
    DBComboBox2->setEditable(true);
    DBComboBox2->setInsertPolicy(QComboBox::NoInsert);
    DBComboBox2->addItems(tiposObjeto());
    DBComboBox2->lineEdit()->setMaxLength(30);

    EvDBDateEdit1 = new QLineEdit(tsCadastro);
    named(EvDBDateEdit1, "EvDBDateEdit1");
    EvDBDateEdit1->setInputMask(QStringLiteral("00/00/0000;_"));
    EvDBDateEdit1->setMaximumWidth(100);

    EvDBNumEdit1 = new QLineEdit(tsCadastro);
    named(EvDBNumEdit1, "EvDBNumEdit1");
    EvDBNumEdit1->setValidator(moneyValidator(EvDBNumEdit1));
    EvDBNumEdit1->setAlignment(Qt::AlignRight);
    EvDBNumEdit1->setMaximumWidth(140);
    // Any text parseMoney rejects is replaced by a formatted zero with two decimals. The field
    // therefore never keeps unparseable text once focus leaves it.
    connect(EvDBNumEdit1, &QLineEdit::editingFinished, this, [this] {
        const auto amount = parseMoney(EvDBNumEdit1->text());
        EvDBNumEdit1->setText(formatMoney(QVariant::fromValue(amount.value_or(Decimal{0, 2}))));
    });

    DBEdit2 = new QLineEdit(tsCadastro);
    named(DBEdit2, "DBEdit2");
    // The court's layout holds three digits.
    DBEdit2->setValidator(new QIntValidator(0, 999, DBEdit2));
    DBEdit2->setMaximumWidth(60);

    DBMemo1 = new QPlainTextEdit(tsCadastro);
    named(DBMemo1, "DBMemo1");
    DBMemo1->setTabChangesFocus(true);
    // QPlainTextEdit has no length limit, so text past 250 characters (the DESCRICAO size) is cut
    // here. The blocker stops setPlainText from re-entering this slot, and the cursor is moved to
    // the end because setPlainText resets it.
    connect(DBMemo1, &QPlainTextEdit::textChanged, this, [this] {
        const QString text = DBMemo1->toPlainText();
        if (text.size() <= 250)
            return;
        QSignalBlocker block(DBMemo1);
        DBMemo1->setPlainText(text.left(250));
        DBMemo1->moveCursor(QTextCursor::End);
    });

    // Labels go in column 0 and fields in column 1. row++ advances after each field, and only
    // column 1 stretches.
    auto* form = new QGridLayout(tsCadastro);
    int row = 0;
    const auto label = [&](const QString& text, QWidget* buddy) {
        auto* l = new QLabel(text, tsCadastro);
        l->setBuddy(buddy);
        return l;
    };
    auto* entityRow = new QHBoxLayout;
    entityRow->addWidget(DBEdit3);
    entityRow->addWidget(spEntidade);
    entityRow->addStretch();
    form->addWidget(label(QStringLiteral("Entidade:"), DBEdit3), row, 0);
    form->addLayout(entityRow, row++, 1);
    form->addWidget(label(QStringLiteral("Número: (NNNNNAAAA)"), DBEdit1), row, 0);
    form->addWidget(DBEdit1, row++, 1);
    form->addWidget(label(QStringLiteral("Modalidade de Licitação:"), DBComboBox1), row, 0);
    form->addWidget(DBComboBox1, row++, 1);
    form->addWidget(label(QStringLiteral("Tipo de Objeto:"), DBComboBox2), row, 0);
    form->addWidget(DBComboBox2, row++, 1);
    form->addWidget(label(QStringLiteral("Data de Homologação"), EvDBDateEdit1), row, 0);
    form->addWidget(EvDBDateEdit1, row++, 1);
    form->addWidget(label(QStringLiteral("Valor Licitado:"), EvDBNumEdit1), row, 0);
    form->addWidget(EvDBNumEdit1, row++, 1);
    form->addWidget(label(QStringLiteral("Propostas:"), DBEdit2), row, 0);
    form->addWidget(DBEdit2, row++, 1);
    form->addWidget(label(QStringLiteral("Descrição do Objeto:"), DBMemo1), row, 0, Qt::AlignTop);
    form->addWidget(DBMemo1, row++, 1);
    form->setColumnStretch(1, 1);

    // Second page: the registered procurements of an entity.
    cboEntidade = new QComboBox(tsVisualizar);
    named(cboEntidade, "cboEntidade");
    cboEntidade->setProperty("tag", 99);
    cboEntidade->setMinimumWidth(320);
    DBGrid1 = new QTableView(tsVisualizar);
    named(DBGrid1, "DBGrid1");
    // Each column entry gives the field, its header and a width. The model reads m_cdsVIS
    // directly, so reloadList must call reload after every open or close.
    m_visModel = new CachedTableModel(m_cdsVIS.get(),
                                      {{QStringLiteral("NUMERO"), QStringLiteral("Licitação"), 12},
                                       {QStringLiteral("MODALIDADE"), QStringLiteral("Modalidade"), 32},
                                       {QStringLiteral("TIPO"), QStringLiteral("Tipo"), 28},
                                       {QStringLiteral("DATAHOMO"), QStringLiteral("Data"), 11},
                                       {QStringLiteral("VALOR"), QStringLiteral("Valor"), 16}},
                                      this);
    m_visModel->setPainter(stripedPainter());
    m_visModel->setUpView(DBGrid1);
    m_visProxy = new MoneyColumnProxy(m_visModel, QStringLiteral("VALOR"), this);
    // The grid shows the proxy, but showChosen uses the proxy row number as an m_cdsVIS row. The
    // proxy must therefore keep rows in the same order.
    DBGrid1->setModel(m_visProxy);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->verticalHeader()->hide();
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    paintSelection(DBGrid1);
    auto* entityChoice = new QHBoxLayout;
    auto* lblEntidade = new QLabel(QStringLiteral("Selecione a Entidade:"), tsVisualizar);
    lblEntidade->setBuddy(cboEntidade);
    entityChoice->addWidget(lblEntidade);
    entityChoice->addWidget(cboEntidade);
    entityChoice->addStretch();
    auto* listPage = new QVBoxLayout(tsVisualizar);
    listPage->addLayout(entityChoice);
    listPage->addWidget(DBGrid1, 1);

    // setAutoDefault(false) keeps Enter from clicking a button. Enter inside fields is taken by
    // eventFilter to move focus instead.
    const auto button = [this, &named](const QString& text, const char* name) {
        auto* b = new QPushButton(text, this);
        named(b, name);
        b->setAutoDefault(false);
        return b;
    };
    BitBtn1 = button(QStringLiteral("&Incluir"), "BitBtn1");
    BitBtn1->setToolTip(QStringLiteral("Novo Fornecedor"));
    BitBtn2 = button(QStringLiteral("&Alterar"), "BitBtn2");
    BitBtn3 = button(QStringLiteral("&Excluir"), "BitBtn3");
    btnOK = button(QStringLiteral("&Salvar"), "btnOK");
    bntCancela = button(QStringLiteral("&Cancelar"), "bntCancela");
    btnSair = button(QStringLiteral("&Voltar"), "btnSair");
    BitBtn4 = button(QStringLiteral("Participantes"), "BitBtn4");
    BitBtn5 = button(QStringLiteral("Propostas"), "BitBtn5");

    connect(BitBtn1, &QPushButton::clicked, this, &TFrmLicitacao::Incluir);
    connect(BitBtn2, &QPushButton::clicked, this, &TFrmLicitacao::Alterar);
    connect(BitBtn3, &QPushButton::clicked, this, &TFrmLicitacao::Excluir);
    connect(btnOK, &QPushButton::clicked, this, &TFrmLicitacao::Salvar);
    connect(bntCancela, &QPushButton::clicked, this, &TFrmLicitacao::Cancelar);
    // Voltar closes without saving; pending row changes are not applied.
    connect(btnSair, &QPushButton::clicked, this, &QDialog::reject);
    connect(BitBtn4, &QPushButton::clicked, this, [this] { openKeyWindow(false); });
    connect(BitBtn5, &QPushButton::clicked, this, [this] { openKeyWindow(true); });
    connect(spEntidade, &QToolButton::clicked, this, &TFrmLicitacao::pickEntity);
    // Fires on every index change. FormShow, Salvar and Excluir set the index under a
    // QSignalBlocker so this slot does not reload the list a second time.
    connect(cboEntidade, &QComboBox::currentIndexChanged, this, &TFrmLicitacao::cboEntidadeChange);
    connect(DBGrid1, &QTableView::doubleClicked, this, &TFrmLicitacao::showChosen);

    auto* keyButtons = new QHBoxLayout;
    keyButtons->addWidget(BitBtn4);
    keyButtons->addWidget(BitBtn5);
    keyButtons->addStretch();
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {BitBtn1, BitBtn2, BitBtn3, btnOK, bntCancela})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(btnSair);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageControl1, 1);
    layout->addLayout(keyButtons);
    layout->addLayout(buttons);
    resize(760, 520);

    // Enter moves on to the next field, as Tab does.
    for (QWidget* w : findChildren<QWidget*>())
        if (!qobject_cast<QAbstractButton*>(w))
            w->installEventFilter(this);
}

// Closes both tables before the unique_ptr members destroy them.
TFrmLicitacao::~TFrmLicitacao() {
    m_cdsLICITA->close();
    m_cdsVIS->close();
}

// m_opened makes FormShow run only on the first show. A dialog hidden and shown again keeps its
// selector and fields.
void TFrmLicitacao::showEvent(QShowEvent* event) {
    if (!m_opened) {
        m_opened = true;
        FormShow();
    }
    QDialog::showEvent(event);
}

// Installed on every child that is not a button. Return and Enter are consumed, so the memo never
// gets a line break from them and the line edits never see the key.
bool TFrmLicitacao::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            focusNextChild();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Fills the selector with TODAS followed by one "code - name" line per entity from TABEMPRESA. If
// the query fails, only TODAS remains. The index is then cleared under the blocker so the list
// stays empty, and showRow blanks the fields when m_cdsLICITA has no row.
void TFrmLicitacao::FormShow() {
    QSignalBlocker block(cboEntidade);
    cboEntidade->clear();
    cboEntidade->addItem(QStringLiteral("TODAS"));
    try {
        fb::Transaction tra(connection());
        fb::Statement st(tra,
                         QStringLiteral("SELECT (CAST(TABEMPRESA.EMPRESA AS VARCHAR(2))||CAST(' - ' AS "
                                        "VARCHAR(5))||CAST(TABEMPRESA.NOME AS VARCHAR(80)))  ENTIDADE FROM "
                                        "TABEMPRESA ORDER BY NOME"));
        st.open();
        while (st.next())
            cboEntidade->addItem(st.text(0));
        tra.commit();
    } catch (const fb::DatabaseError&) {
        // The list only helps browsing; the window works without it.
    }
    // Nothing listed until an entity is chosen.
    cboEntidade->setCurrentIndex(-1);
    showRow();
    modoConsulta();
}

void TFrmLicitacao::modoConsulta() {
    applyMode(false);
}

void TFrmLicitacao::modoEdicao() {
    applyMode(true);
}

// m_editMode is read by post and isEditMode. The four plain editors and the entity button are
// disabled in browse mode. The combos stay enabled and switch only to read-only. The date and
// amount fields become both read-only and disabled.
void TFrmLicitacao::applyMode(bool edit) {
    m_editMode = edit;
    const bool browse = !edit;
    for (QWidget* w : {static_cast<QWidget*>(DBEdit1), static_cast<QWidget*>(DBEdit2),
                       static_cast<QWidget*>(DBEdit3), static_cast<QWidget*>(DBMemo1)}) {
        w->setEnabled(edit);
        setBrowseLook(w, browse);
    }
    for (ReadOnlyComboBox* c : {DBComboBox1, DBComboBox2}) {
        c->setEnabled(true);
        c->setReadOnly(browse);
        setBrowseLook(c, browse);
    }
    for (QLineEdit* e : {EvDBDateEdit1, EvDBNumEdit1}) {
        e->setReadOnly(browse);
        e->setEnabled(edit);
        setBrowseLook(e, browse);
    }
    spEntidade->setEnabled(edit);
}

// Reads row 0 only. When there is no row, every field is cleared, the amount included.
void TFrmLicitacao::showRow() {
    const CachedTable& t = *m_cdsLICITA;
    const bool has = t.rowCount() > 0;
    const auto text = [&](const char* field) {
        return has ? t.text(0, QString::fromLatin1(field)) : QString();
    };
    DBEdit3->setText(text("EMPRESA"));
    DBEdit1->setText(text("NUMERO"));
    // Clearing the index first lets the edit text show the stored value even when it matches no
    // item, as happens with a value cut to 30 characters.
    DBComboBox1->setCurrentIndex(-1);
    DBComboBox1->setEditText(text("MODALIDADE"));
    DBComboBox2->setCurrentIndex(-1);
    DBComboBox2->setEditText(text("TIPO"));
    const QVariant date = has ? t.value(0, QStringLiteral("DATAHOMO")) : QVariant();
    EvDBDateEdit1->setText(date.isNull() ? QString() : date.toDate().toString(kDateFormat));
    const QVariant amount = has ? t.value(0, QStringLiteral("VALOR")) : QVariant();
    // A row with a NULL VALOR shows "0,00". No row at all shows an empty field.
    EvDBNumEdit1->setText(has ? (amount.isNull() ? QStringLiteral("0,00") : formatMoney(amount)) : QString());
    DBEdit2->setText(text("PROPOSTA"));
    DBMemo1->setPlainText(text("DESCRICAO"));
}

// Copies every field into row 0, then asks the table for missing required values. Only the first
// missing field is reported. On failure m_state is left as it was, so a second Salvar posts again.
bool TFrmLicitacao::post() {
    CachedTable& t = *m_cdsLICITA;
    // Fields open for typing may hold changes even without Alterar.
    if (t.rowCount() == 0 || (m_state == RowState::Browse && !m_editMode))
        return true;
    bool ok = false;
    const qlonglong empresa = DBEdit3->text().trimmed().toLongLong(&ok);
    t.setValue(0, QStringLiteral("EMPRESA"), ok ? QVariant(qint64(empresa)) : QVariant());
    t.setValue(0, QStringLiteral("NUMERO"),
               textOrNull(DBEdit1->text().trimmed() == u"/" ? QString() : DBEdit1->text()));
    t.setValue(0, QStringLiteral("MODALIDADE"), textOrNull(DBComboBox1->currentText().left(30)));
    t.setValue(0, QStringLiteral("TIPO"), textOrNull(DBComboBox2->currentText().left(30)));
    // Text that is not a real date in dd/MM/yyyy (for example "31/02/2024") gives an invalid QDate
    // and stores NULL.
    const QDate date = QDate::fromString(EvDBDateEdit1->text(), kDateFormat);
    t.setValue(0, QStringLiteral("DATAHOMO"), date.isValid() ? QVariant(date) : QVariant());
    const auto amount = parseMoney(EvDBNumEdit1->text());
    t.setValue(0, QStringLiteral("VALOR"), amount ? QVariant::fromValue(*amount) : QVariant());
    const qlonglong propostas = DBEdit2->text().trimmed().toLongLong(&ok);
    t.setValue(0, QStringLiteral("PROPOSTA"), ok ? QVariant(qint64(propostas)) : QVariant());
    t.setValue(0, QStringLiteral("DESCRICAO"), textOrNull(DBMemo1->toPlainText().left(250)));
    const QStringList missing = t.missingRequired(0);
    if (!missing.isEmpty()) {
        TranslateDatabaseError(requiredFieldError(missing.first()));
        return false;
    }
    m_state = RowState::Browse;
    return true;
}

// Always returns false. Callers use it only for the message and the focus move, then return.
bool TFrmLicitacao::refuse(QWidget* control, const QString& message) {
    showMessage(kAtencao, message, MessageIcon::Information);
    control->setFocus();
    return false;
}

// Loads the one row matching the key and shows it in browse state. A database error is not caught
// here; Salvar and showChosen catch it.
void TFrmLicitacao::openOne(const QString& numero, qint64 empresa, const QString& modalidade) {
    m_cdsLICITA->open(connection(),
                      QStringLiteral("SELECT * FROM TCEPI_LICIT A  WHERE  A.NUMERO =?  AND A.EMPRESA = ? AND "
                                     "A.MODALIDADE = ?"),
                      {numero, empresa, modalidade});
    m_state = RowState::Browse;
    showRow();
}

// On a database error the table is closed, so the grid shows no rows rather than stale ones. The
// model is reloaded in both cases.
void TFrmLicitacao::reloadList(const QString& sql) {
    try {
        m_cdsVIS->open(connection(), sql);
    } catch (const fb::DatabaseError& e) {
        m_cdsVIS->close();
        TranslateDatabaseError(e.message());
    }
    m_visModel->reload();
}

// Switches to edit mode on the first page, opens m_cdsLICITA on a query filtered to NUMERO IS
// NULL, and appends the row to be filled. m_state Insert lets post copy the fields. The appended
// row has only NULLs, so showRow shows "0,00" as the amount.
void TFrmLicitacao::Incluir() {
    modoEdicao();
    PageControl1->setCurrentIndex(0);
    try {
        m_cdsLICITA->open(connection(), QStringLiteral("SELECT * FROM TCEPI_LICIT WHERE NUMERO IS NULL"));
    } catch (const fb::DatabaseError& e) {
        m_cdsLICITA->close();
        TranslateDatabaseError(e.message());
    }
    m_cdsLICITA->appendRow();
    m_state = RowState::Insert;
    showRow();
    DBEdit1->setFocus();
}

// Does nothing when no procurement is loaded. A row still marked as inserted keeps the Insert
// state, so editing an unsaved new row does not turn it into an update.
void TFrmLicitacao::Alterar() {
    if (m_cdsLICITA->rowCount() == 0)
        return;
    modoEdicao();
    PageControl1->setCurrentIndex(0);
    m_state = m_cdsLICITA->isInserted(0) ? RowState::Insert : RowState::Edit;
    DBEdit1->setFocus();
}

// Checks run in form order, and the first failure focuses that field and stops. Then post copies
// the fields, applyList writes them, and the row is reloaded by its key. The list is then reset to
// every entity and the form goes back to browse mode, even when applyList returns false.
void TFrmLicitacao::Salvar() {
    if (digitCount(DBEdit1->text()) < 9) {
        refuse(DBEdit1, QStringLiteral("O Campo Número da Licitação deve ser formatado assim: NNNNNAAAA"));
        return;
    }
    // Only a text with nothing in it is missing; blanks are taken as typed.
    if (DBComboBox1->currentText().isEmpty()) {
        refuse(DBComboBox1, kPreencher);
        return;
    }
    if (DBComboBox2->currentText().isEmpty()) {
        refuse(DBComboBox2, kPreencher);
        return;
    }
    if (DBEdit3->text().isEmpty()) {
        refuse(DBEdit3, kPreencher);
        return;
    }
    // An impossible day (31/02) is no date either: it would be stored empty.
    if (!QDate::fromString(EvDBDateEdit1->text(), kDateFormat).isValid()) {
        refuse(EvDBDateEdit1, kPreencher);
        return;
    }
    const auto amount = parseMoney(EvDBNumEdit1->text());
    // A missing or zero amount counts as unfilled, so "0,00", the value shown for a new row, is
    // refused.
    if (!amount || amount->isZero()) {
        refuse(EvDBNumEdit1, kPreencher);
        return;
    }
    if (DBEdit2->text().isEmpty()) {
        refuse(DBEdit2, kPreencher);
        return;
    }
    if (DBMemo1->toPlainText().isEmpty()) {
        refuse(DBMemo1, kPreencher);
        return;
    }
    if (!post())
        return;

    // The key is read before applyList so openOne can fetch the stored row afterwards. openOne
    // runs only when applyList reports success.
    if (m_cdsLICITA->rowCount() > 0) {
        const QString numero = m_cdsLICITA->text(0, QStringLiteral("NUMERO"));
        const qint64 empresa = m_cdsLICITA->value(0, QStringLiteral("EMPRESA")).toLongLong();
        const QString modalidade = m_cdsLICITA->text(0, QStringLiteral("MODALIDADE"));
        try {
            if (applyList(*m_cdsLICITA))
                openOne(numero, empresa, modalidade); // the saved procurement stays shown
        } catch (const fb::DatabaseError& e) {
            TranslateDatabaseError(e.message());
        }
    }
    reloadList(kAllSql);
    {
        // The list now holds every entity's procurements; so does the selector.
        QSignalBlocker block(cboEntidade);
        // Index 0 is TODAS, which matches the kAllSql list just loaded. The blocker avoids a
        // second reload through cboEntidadeChange.
        cboEntidade->setCurrentIndex(0);
    }
    modoConsulta();
}

// Asks for confirmation. On yes, row 0 is deleted and applied. Whether or not the user confirms,
// the form then returns to browse mode, closes m_cdsLICITA, clears the fields and reloads the full
// list.
void TFrmLicitacao::Excluir() {
    if (m_cdsLICITA->rowCount() == 0)
        return;
    modoEdicao();
    if (showMessage(QStringLiteral("Aviso"), QStringLiteral("Deseja excluir a Licitação ?"),
                    MessageIcon::Question)) {
        m_cdsLICITA->deleteRow(0);
        try {
            applyList(*m_cdsLICITA);
        } catch (const fb::DatabaseError& e) {
            TranslateDatabaseError(e.message());
        }
    }
    modoConsulta();
    m_cdsLICITA->close();
    m_state = RowState::Browse;
    showRow();
    reloadList(kAllSql);
    // The blocker lives to the end of the function, covering only the index change.
    QSignalBlocker block(cboEntidade);
    cboEntidade->setCurrentIndex(0);
}

// Drops pending changes to m_cdsLICITA, including an appended row, then shows whatever row
// remains.
void TFrmLicitacao::Cancelar() {
    m_cdsLICITA->cancelUpdates();
    m_state = RowState::Browse;
    showRow();
    modoConsulta();
}

// Only a non-empty entity code from an accepted search is copied into the field. Focus returns to
// the field in every case.
void TFrmLicitacao::pickEntity() {
    TFrmPesquisaEmpresa picker(this);
    if (ShowModalDimmed(&picker) == mrOk) {
        const QString empresa = picker.selected().empresa;
        if (!empresa.isEmpty())
            DBEdit3->setText(empresa);
    }
    DBEdit3->setFocus();
}

// Hands the key of row 0 to the chosen child window, which runs modally. EMPRESA is passed as an
// int here, not as the qint64 used elsewhere.
void TFrmLicitacao::openKeyWindow(bool proposals) {
    const CachedTable& t = *m_cdsLICITA;
    if (t.rowCount() == 0) {
        showMessage(kAtencao, QStringLiteral("Selecione uma licitação ..."), MessageIcon::Information);
        return;
    }
    const QString numero = t.text(0, QStringLiteral("NUMERO"));
    const int empresa = t.value(0, QStringLiteral("EMPRESA")).toInt();
    const QString modalidade = t.text(0, QStringLiteral("MODALIDADE"));
    if (proposals) {
        TFrmPropostas window(this);
        window.setNumero(numero);
        window.setEmpresa(empresa);
        window.setModalidade(modalidade);
        ShowModalDimmed(&window);
    } else {
        TFrmParticipantes window(this);
        window.setNumero(numero);
        window.setEmpresa(empresa);
        window.setModalidade(modalidade);
        ShowModalDimmed(&window);
    }
}

// Index -1 (no choice) does nothing, and index 0 (TODAS) lists all rows. Any other line is parsed
// for its entity code, e.g. "12 - NAME" gives 12. A line without a number empties the list. The
// SQL is built with QString::number, so only the parsed integer reaches the query.
void TFrmLicitacao::cboEntidadeChange(int index) {
    if (index < 0)
        return;
    if (index == 0) {
        reloadList(kAllSql);
        return;
    }
    // The entity number is the text before " - ".
    const QString line = cboEntidade->itemText(index);
    bool ok = false;
    const int empresa = line.section(QStringLiteral(" - "), 0, 0).trimmed().toInt(&ok);
    if (!ok) {
        m_cdsVIS->close();
        m_visModel->reload();
        return;
    }
    reloadList(QStringLiteral("SELECT * FROM TCEPI_LICIT WHERE EMPRESA = ") + QString::number(empresa) +
               QStringLiteral(" ORDER BY NUMERO"));
}

// Rows past m_cdsVIS's count are ignored. A database error leaves the fields as they were. The
// first page is shown in both cases.
void TFrmLicitacao::showChosen(const QModelIndex& index) {
    if (!index.isValid() || index.row() >= m_cdsVIS->rowCount())
        return;
    const int row = index.row();
    try {
        openOne(m_cdsVIS->text(row, QStringLiteral("NUMERO")),
                m_cdsVIS->value(row, QStringLiteral("EMPRESA")).toLongLong(),
                m_cdsVIS->text(row, QStringLiteral("MODALIDADE")));
    } catch (const fb::DatabaseError&) {
        // Nothing shown; the list stays as it is.
    }
    PageControl1->setCurrentIndex(0);
}
