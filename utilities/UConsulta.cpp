/*
 * A dialog that runs a caller-supplied SQL query and shows the result in a read-only,
 * single-row-selection table. The first show runs the query set through setCommandText. A search
 * builds a new query from filtro, campo and the typed text, then reruns it. After the dialog is
 * accepted, the caller reads columns of the current row through value(). The grid's header labels,
 * taken from the result's column names, are what value() matches against.
 */
#include "utilities/UConsulta.h"

#include "db/DataModule.h"
#include "db/Messages.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// Only the letters a to z change: codes are compared as the database keeps them.
QString upperAscii(const QString& text) {
    QString out = text;
    for (QChar& c : out)
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - (u'a' - u'A'));
    return out;
}
} // namespace

TfrmCosulta::TfrmCosulta(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint),
      ED(new QLineEdit(this)), SpeedButton1(new QToolButton(this)), DBGrid1(new QTableWidget(this)),
      btnOK(new QPushButton(QStringLiteral("&OK"), this)),
      btncancelar(new QPushButton(QStringLiteral("&Cancela"), this)) {
    setObjectName(QStringLiteral("frmCosulta"));
    setWindowTitle(QStringLiteral("Cosulta ..."));
    ED->setObjectName(QStringLiteral("ED"));
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral("Pesquisar"));
    SpeedButton1->setToolButtonStyle(Qt::ToolButtonTextOnly);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->verticalHeader()->hide();
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btncancelar->setObjectName(QStringLiteral("btncancelar"));
    // Turning off autoDefault keeps both buttons from becoming the dialog's default button, which
    // Enter would otherwise press.
    btnOK->setAutoDefault(false);
    btncancelar->setAutoDefault(false);

    connect(SpeedButton1, &QToolButton::clicked, this, &TfrmCosulta::pesquisar);
    // Enter in the search text searches instead of closing the window.
    connect(ED, &QLineEdit::returnPressed, this, &TfrmCosulta::pesquisar);
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btncancelar, &QPushButton::clicked, this, &QDialog::reject);

    auto* search = new QHBoxLayout;
    search->addWidget(new QLabel(QStringLiteral("Pesquisar:"), this));
    search->addWidget(ED, 1);
    search->addWidget(SpeedButton1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btncancelar);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(search);
    layout->addWidget(DBGrid1, 1);
    layout->addLayout(buttons);
    resize(640, 420);
}

// The query runs only on the first show, so the caller must set the command text before showing
// the dialog.
void TfrmCosulta::showEvent(QShowEvent* event) {
    if (!m_opened) {
        m_opened = true;
        open();
    }
    QDialog::showEvent(event);
}

void TfrmCosulta::pesquisar() {
    const QString text = ED->text();
    // The search text stays a literal whatever it holds.
    m_commandText = text.isEmpty()
                        ? filtro
                        : filtro + campo + fb::quoted(QStringLiteral("%") + upperAscii(text) + QStringLiteral("%"));
    open();
}

// Each run clears the grid, including its headers, then reads the result in its own transaction
// and commits it after the last row.
void TfrmCosulta::open() {
    DBGrid1->clear();
    DBGrid1->setRowCount(0);
    DBGrid1->setColumnCount(0);
    try {
        Tdm* dm = Tdm::current();
        // With no current data module the grid stays empty and no message is shown.
        if (!dm)
            return;
        fb::Transaction tra(dm->Conexao());
        fb::Statement q(tra, m_commandText);
        q.open();
        QStringList titles;
        for (int c = 0; c < q.columnCount(); ++c)
            titles.append(q.columnName(c));
        DBGrid1->setColumnCount(int(titles.size()));
        DBGrid1->setHorizontalHeaderLabels(titles);
        int row = 0;
        while (q.next()) {
            DBGrid1->insertRow(row);
            for (int c = 0; c < q.columnCount(); ++c) {
                const QVariant v = q.value(c);
                // Date columns are shown as two-digit day, two-digit month and four-digit year;
                // every other column uses the statement's own text.
                const QString text = v.typeId() == QMetaType::QDate
                                         ? v.toDate().toString(QStringLiteral("dd/MM/yyyy"))
                                         : q.text(c);
                DBGrid1->setItem(row, c, new QTableWidgetItem(text));
            }
            ++row;
        }
        tra.commit();
    } catch (const fb::DatabaseError& e) {
        showMessage(QStringLiteral("Erro"), e.message(), MessageIcon::Error);
    }
    // The first row is made current so that pressing OK without clicking a row still gives value()
    // a row to read.
    if (DBGrid1->rowCount() > 0)
        DBGrid1->setCurrentCell(0, 0);
}

bool TfrmCosulta::hasCurrentRow() const {
    return DBGrid1->currentRow() >= 0 && DBGrid1->currentRow() < DBGrid1->rowCount();
}

// Headers are matched without regard to case, and the first match wins. An unknown column returns
// the same empty string as having no current row.
QString TfrmCosulta::value(const QString& column) const {
    if (!hasCurrentRow())
        return {};
    for (int c = 0; c < DBGrid1->columnCount(); ++c) {
        const QTableWidgetItem* header = DBGrid1->horizontalHeaderItem(c);
        if (header && header->text().compare(column, Qt::CaseInsensitive) == 0) {
            const QTableWidgetItem* item = DBGrid1->item(DBGrid1->currentRow(), c);
            return item ? item->text() : QString();
        }
    }
    return {};
}
