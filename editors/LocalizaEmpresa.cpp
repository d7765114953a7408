/*
 * Lets the user pick an entity from those the data module lists, filtering as they type. The first
 * show calls open, which reads code, name and CODAUDESP of each entity into m_rows, sorts them by
 * name and calls fill. fill rebuilds the grid from m_rows on every change of the search text.
 * After the dialog is accepted, selected maps the current row back to its m_rows entry by code,
 * and locate makes a listed code current.
 */
#include "editors/LocalizaEmpresa.h"

#include "db/DataModule.h"
#include "db/Messages.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {
const QColor kOddRow(0xEF, 0xEF, 0xE6);
const QColor kEvenRow(0xF7, 0xF7, 0xEF);
const QColor kSelected(0xF7, 0xDE, 0x9C);
const QColor kFixed(0x33, 0x62, 0x73);

// Upper case without accents, so "camara" finds "CÂMARA".
QString searchKey(const QString& text) {
    QString out;
    for (QChar c : text.normalized(QString::NormalizationForm_D))
        if (c.category() != QChar::Mark_NonSpacing)
            out.append(c.toUpper());
    return out;
}
} // namespace

TFrmPesquisaEmpresa::TFrmPesquisaEmpresa(QWidget* parent)
    : QDialog(parent), edPesquisa(new QLineEdit(this)), gridpesquisa(new QTableWidget(this)),
      btnOk(new QPushButton(QStringLiteral("&Ok"), this)),
      BitBtn1(new QPushButton(QStringLiteral("&Voltar"), this)) {
    setObjectName(QStringLiteral("FrmPesquisaEmpresa"));
    setWindowTitle(QStringLiteral("Pesquisa de Empresas"));

    edPesquisa->setObjectName(QStringLiteral("edPesquisa"));
    edPesquisa->setPlaceholderText(QStringLiteral("Digite o código ou parte do nome"));
    auto* lblPesquisa = new QLabel(QStringLiteral("Localizar:"), this);
    lblPesquisa->setBuddy(edPesquisa);

    gridpesquisa->setObjectName(QStringLiteral("gridpesquisa"));
    gridpesquisa->setColumnCount(3);
    gridpesquisa->setHorizontalHeaderLabels(
        {QStringLiteral("EMPRESA"), QStringLiteral("NOME"), QStringLiteral("SAGRES")});
    gridpesquisa->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridpesquisa->setSelectionBehavior(QAbstractItemView::SelectRows);
    gridpesquisa->setSelectionMode(QAbstractItemView::SingleSelection);
    gridpesquisa->verticalHeader()->hide();
    gridpesquisa->verticalHeader()->setDefaultSectionSize(22);
    gridpesquisa->setColumnWidth(0, 70);
    gridpesquisa->setColumnWidth(1, 346);
    gridpesquisa->setColumnWidth(2, 71);
    gridpesquisa->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    gridpesquisa->horizontalHeaderItem(2)->setTextAlignment(Qt::AlignCenter);
    gridpesquisa->horizontalHeader()->setStretchLastSection(true);
    gridpesquisa->horizontalHeader()->setStyleSheet(
        QStringLiteral(
            "QHeaderView::section { background-color: %1; color: white; padding: 3px; border: 0px; "
            "border-right: 1px solid #5a8898; }")
            .arg(kFixed.name()));
    QPalette pal = gridpesquisa->palette();
    pal.setColor(QPalette::Highlight, kSelected);
    pal.setColor(QPalette::HighlightedText, Qt::black);
    gridpesquisa->setPalette(pal);

    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setDefault(true);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setAutoDefault(false);
    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::reject);
    // Goes through the OK button, so a double-click does nothing while that button is disabled.
    connect(gridpesquisa, &QTableWidget::cellDoubleClicked, this, [this] { btnOk->click(); });
    // Each keystroke refills the grid from m_rows; the database is not read again.
    connect(edPesquisa, &QLineEdit::textChanged, this, &TFrmPesquisaEmpresa::fill);

    auto* search = new QHBoxLayout;
    search->addWidget(lblPesquisa);
    search->addWidget(edPesquisa, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOk);
    buttons->addWidget(BitBtn1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(search);
    layout->addWidget(gridpesquisa, 1);
    layout->addLayout(buttons);
    resize(540, 420);
}

void TFrmPesquisaEmpresa::showEvent(QShowEvent* event) {
    // m_opened is set inside open, so showing the dialog again keeps the list and the search text.
    if (!m_opened)
        open();
    QDialog::showEvent(event);
}

void TFrmPesquisaEmpresa::open() {
    m_opened = true;
    m_rows.clear();
    // Rows appended before a database error stay, and are still sorted and shown.
    try {
        Tdm* dm = Tdm::current();
        if (dm) {
            for (const Record& r : dm->CdsEntidade())
                m_rows.append({r.text(QStringLiteral("EMPRESA")), r.text(QStringLiteral("NOME")),
                               r.text(QStringLiteral("CODAUDESP"))});
        }
    } catch (const fb::DatabaseError& e) {
        showMessage(QStringLiteral("Erro"), e.message(), MessageIcon::Error);
    }
    // Listed by name, as the user looks for it.
    std::stable_sort(m_rows.begin(), m_rows.end(),
                     [](const Empresa& a, const Empresa& b) { return a.nome < b.nome; });
    fill();
}

void TFrmPesquisaEmpresa::fill() {
    const QString key = searchKey(edPesquisa->text().trimmed());
    gridpesquisa->setRowCount(0);
    int n = 0;
    for (const Empresa& e : m_rows) {
        // An empty key lists every entity; otherwise the name must contain the key or the code
        // must equal it exactly, so typing "12" shows entity 12 and every name containing "12".
        if (!key.isEmpty() && !searchKey(e.nome).contains(key) && e.empresa != key)
            continue;
        gridpesquisa->insertRow(n);
        // The first shown row has n = 0 and takes kOddRow; the second takes kEvenRow.
        const QColor back = n % 2 == 0 ? kOddRow : kEvenRow; // rows counted from one
        const QStringList cells = {e.empresa, e.nome, e.codaudesp};
        for (int c = 0; c < cells.size(); ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            item->setBackground(back);
            item->setForeground(Qt::black);
            item->setData(Qt::UserRole, e.empresa);
            if (c == 2)
                item->setTextAlignment(Qt::AlignCenter);
            gridpesquisa->setItem(n, c, item);
        }
        ++n;
    }
    // With any match the first row becomes current, so OK acts on it; with none OK is disabled.
    if (n > 0) {
        gridpesquisa->setCurrentCell(0, 0);
        gridpesquisa->selectRow(0);
    }
    btnOk->setEnabled(n > 0);
}

TFrmPesquisaEmpresa::Empresa TFrmPesquisaEmpresa::selected() const {
    const int row = gridpesquisa->currentRow();
    // A default Empresa, all fields empty, when no row is current.
    if (row < 0 || !gridpesquisa->item(row, 0))
        return {};
    const QString empresa = gridpesquisa->item(row, 0)->text();
    // The code in column 0 is looked up in m_rows, and the first entry with that code is returned.
    for (const Empresa& e : m_rows)
        if (e.empresa == empresa)
            return e;
    return {};
}

bool TFrmPesquisaEmpresa::locate(const QString& empresa) {
    // Only the rows the current search shows are searched, so a code hidden by the search text
    // gives false.
    for (int r = 0; r < gridpesquisa->rowCount(); ++r) {
        if (gridpesquisa->item(r, 0)->text() == empresa) {
            gridpesquisa->selectRow(r);
            gridpesquisa->setCurrentCell(r, 0);
            return true;
        }
    }
    return false;
}
