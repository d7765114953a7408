/*
 * A folder picker built on a read-only file system model that lists only drives and folders,
 * showing just the name column. The status label holds the path of the tree's current folder, with
 * a trailing separator. That label is the state every button acts on. Selecting checks the path
 * and keeps it as the result. Creating or deleting a folder works on that same path and then
 * refreshes the label.
 */
#include "utilities/UOpenDiretorio.h"

#include "db/Messages.h"

#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace {
const QString kInvalido = QStringLiteral("Diretório Selecionado Não Existe ou Caminho Inválido!");

void plainMessage(const QString& text) {
    showMessage(QStringLiteral("TCE-PB"), text, MessageIcon::Information);
}

// An empty path counts as no folder, whatever QFileInfo would make of it.
bool isFolder(const QString& path) {
    return !path.isEmpty() && QFileInfo(path).isDir();
}
} // namespace

TfrmOpenDiretorio::TfrmOpenDiretorio(QWidget* parent)
    : QDialog(parent), BitNovaPasta(new QPushButton(QStringLiteral("Nova Pasta"), this)),
      BitDeletePasta(new QPushButton(QStringLiteral("Deletar Pasta"), this)),
      RzShellTree1(new QTreeView(this)), m_model(new QFileSystemModel(this)),
      BitOk(new QPushButton(QStringLiteral("Selecionar"), this)),
      BitCancelar(new QPushButton(QStringLiteral("Sair"), this)), RzStatusBar1(new QLabel(this)) {
    setObjectName(QStringLiteral("frmOpenDiretorio"));
    setWindowTitle(QStringLiteral("Selecione o Diretório"));
    BitNovaPasta->setObjectName(QStringLiteral("BitNovaPasta"));
    BitDeletePasta->setObjectName(QStringLiteral("BitDeletePasta"));
    BitOk->setObjectName(QStringLiteral("BitOk"));
    BitCancelar->setObjectName(QStringLiteral("BitCancelar"));
    RzShellTree1->setObjectName(QStringLiteral("RzShellTree1"));
    RzStatusBar1->setObjectName(QStringLiteral("RzStatusBar1"));
    for (QPushButton* b : {BitNovaPasta, BitDeletePasta, BitOk, BitCancelar})
        b->setAutoDefault(false);

    // Files are left out, as are the . and .. entries. Read-only mode keeps the tree from renaming
    // or moving folders.
    m_model->setFilter(QDir::AllDirs | QDir::Drives | QDir::NoDotAndDotDot);
    m_model->setReadOnly(true);
    // An empty root path lists from the top of the file system, so the drives appear as the first
    // level.
    m_model->setRootPath(QString());
    RzShellTree1->setModel(m_model);
    // Every column after the first (size, type, date) is hidden, leaving only the folder name.
    for (int c = 1; c < m_model->columnCount(); ++c)
        RzShellTree1->hideColumn(c);
    RzShellTree1->header()->hide();
    RzShellTree1->setSelectionMode(QAbstractItemView::SingleSelection);
    // The selection model exists only after setModel, so this connection must come after the model
    // is set.
    connect(RzShellTree1->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &TfrmOpenDiretorio::selectionChanged);

    RzStatusBar1->setFrameShape(QFrame::StyledPanel);
    RzStatusBar1->setFrameShadow(QFrame::Sunken);
    RzStatusBar1->setMinimumHeight(22);
    // The path in the label can be selected with the mouse and copied.
    RzStatusBar1->setTextInteractionFlags(Qt::TextSelectableByMouse);

    connect(BitOk, &QPushButton::clicked, this, &TfrmOpenDiretorio::selecionar);
    connect(BitCancelar, &QPushButton::clicked, this, &TfrmOpenDiretorio::sair);
    connect(BitNovaPasta, &QPushButton::clicked, this, &TfrmOpenDiretorio::novaPasta);
    connect(BitDeletePasta, &QPushButton::clicked, this, &TfrmOpenDiretorio::deletarPasta);

    auto* top = new QHBoxLayout;
    top->addWidget(BitNovaPasta);
    top->addWidget(BitDeletePasta);
    top->addStretch();
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(BitOk);
    bottom->addWidget(BitCancelar);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(RzShellTree1, 1);
    layout->addLayout(bottom);
    layout->addWidget(RzStatusBar1);
    resize(420, 480);
}

// The label text is the only record of the current folder, so anything that changes it also
// changes what the buttons act on.
QString TfrmOpenDiretorio::currentPath() const {
    return RzStatusBar1->text();
}

void TfrmOpenDiretorio::setCurrentPath(const QString& path) {
    // The model keys paths with forward slashes, so native separators are converted first; an
    // unknown path leaves the selection unchanged.
    const QModelIndex index = m_model->index(QDir::fromNativeSeparators(path));
    if (!index.isValid())
        return;
    RzShellTree1->setCurrentIndex(index);
    RzShellTree1->scrollTo(index);
    // The label is refreshed directly, because no currentChanged signal fires when the index was
    // already current.
    selectionChanged();
}

void TfrmOpenDiretorio::selectionChanged() {
    const QModelIndex index = RzShellTree1->currentIndex();
    QString path = index.isValid() ? QDir::toNativeSeparators(m_model->filePath(index)) : QString();
    // For example, "C:\Dados" becomes "C:\Dados\", while the drive root "C:\" keeps its single
    // backslash. That lets novaPasta append a name straight onto the path.
    if (!path.isEmpty() && !path.endsWith(u'\\') && !path.endsWith(u'/'))
        path += QDir::separator();
    RzStatusBar1->setText(path);
}

void TfrmOpenDiretorio::selecionar() {
    const QString path = currentPath();
    // A label holding only a backslash is refused even when it would name a folder.
    if (path != u"\\" && isFolder(path)) {
        m_selecionado = path;
        accept();
        return;
    }
    plainMessage(kInvalido);
}

void TfrmOpenDiretorio::sair() {
    // After Sair, DiretorioSelecionado returns an empty string.
    m_selecionado.clear();
    reject();
}

void TfrmOpenDiretorio::novaPasta() {
    const QString base = currentPath();
    if (!isFolder(base)) {
        plainMessage(kInvalido);
        return;
    }
    bool ok = false;
    QString name = QInputDialog::getText(this, QStringLiteral("Nova Pasta"), QStringLiteral("Digite o Nome:"),
                                         QLineEdit::Normal, QStringLiteral("Nova Pasta"), &ok);
    // Cancelling the prompt still creates a folder, named "Nova Pasta". An empty name makes the
    // target equal the base, which then reports that it already exists.
    if (!ok)
        name = QStringLiteral("Nova Pasta");
    // A base of "C:\Dados\" and the name "Relatorios" give "C:\Dados\Relatorios".
    const QString target = base + name;
    if (QFileInfo(target).isDir()) {
        plainMessage(QStringLiteral("Diretório Já Existe!"));
    } else {
        // A refusal by the system leaves everything as it was, without a message.
        QDir().mkpath(target);
    }
    // The label is read again from the tree's current index; the new folder does not become the
    // selection.
    selectionChanged();
}

void TfrmOpenDiretorio::deletarPasta() {
    const QString path = currentPath();
    if (!isFolder(path)) {
        plainMessage(kInvalido);
        return;
    }
    // Only an empty folder goes; anything else stays without a word.
    QDir().rmdir(path);
    // After a removal, the label follows whatever index the tree holds as current.
    selectionChanged();
}
