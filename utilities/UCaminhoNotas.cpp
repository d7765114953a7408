/*
 * A small dialog that stores the path of the program used to open generated files. On the first
 * show it loads the stored value from the PCEPB parameter file under BLOCO_NOTAS. The browse
 * button fills the text from a file picker, and the save button writes the text back under the
 * same key. Nothing is written until the user saves.
 */
#include "utilities/UCaminhoNotas.h"

#include "app/WindowStyle.h"
#include "db/IniFile.h"
#include "db/Messages.h"
#include "db/ParamFile.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

// CustomizeWindowHint limits the frame to the title, system menu and close button listed here, so
// there are no minimize or maximize buttons.
TfrmCaminhoNotas::TfrmCaminhoNotas(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      edCaminho(new QLineEdit(this)), btnAbrir(new QToolButton(this)),
      btnOK(new QPushButton(QStringLiteral("&Salvar"), this)) {
    const QString caption =
        QStringLiteral("Selecione o Aplicativo de Edição de Texto para Visualizar os Arquivos");
    setObjectName(QStringLiteral("frmCaminhoNotas"));
    setWindowTitle(caption);
    edCaminho->setObjectName(QStringLiteral("edCaminho"));
    btnAbrir->setObjectName(QStringLiteral("btnAbrir"));
    btnAbrir->setText(QStringLiteral("..."));
    btnAbrir->setToolTip(QStringLiteral("Procurar o Aplicativo"));
    btnOK->setObjectName(QStringLiteral("btnOK"));
    connect(btnAbrir, &QToolButton::clicked, this, &TfrmCaminhoNotas::browse);
    connect(btnOK, &QPushButton::clicked, this, &TfrmCaminhoNotas::save);

    // The same caption fills the window title and the title panel, where it is indented by two
    // spaces.
    auto* title = titlePanel(QStringLiteral("  ") + caption, this);
    auto* note =
        new QLabel(QStringLiteral("Selecione o Caminho do Aplicativo para Visualizar o Conteúdo do Arquivo "
                                  "Gerado,\npara visualizar o arquivo basta dar um duplo clique no arquivo "
                                  "desejado\n\nEx: C:\\windows\\notepad.exe"),
                   this);
    note->setStyleSheet(QStringLiteral("QLabel { color: #1f3f7a; }"));

    auto* group = new QGroupBox(QStringLiteral(" Salvo Arquivos em: "), this);
    auto* row = new QHBoxLayout(group);
    row->addWidget(edCaminho, 1);
    row->addWidget(btnAbrir);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    auto* body = new QVBoxLayout;
    body->setContentsMargins(10, 8, 10, 10);
    body->addWidget(note);
    body->addWidget(group);
    body->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(title);
    layout->addLayout(body);
    resize(560, 230);
}

// The parameter is read only on the first show, so text edited but not saved survives when the
// dialog is hidden and shown again.
void TfrmCaminhoNotas::showEvent(QShowEvent* event) {
    if (!m_loaded) {
        m_loaded = true;
        edCaminho->setText(ParamFile::read(ParamFile::PCEPB, ParamFile::BLOCO_NOTAS));
    }
    QDialog::showEvent(event);
}

void TfrmCaminhoNotas::browse() {
#ifdef Q_OS_WIN
    // On Windows the picker offers only executables; elsewhere it lists every file.
    const QString filter = QStringLiteral("Aplicativos (*.exe)");
#else
    const QString filter = QStringLiteral("Aplicativos (*)");
#endif
    // With an empty field the picker opens in its default folder; otherwise it opens in the folder
    // of the current path, so C:\windows\notepad.exe opens it in the windows folder of drive C.
    const QString start =
        edCaminho->text().isEmpty() ? QString() : QFileInfo(edCaminho->text()).absolutePath();
    const QString chosen =
        QFileDialog::getOpenFileName(this, QStringLiteral("Selecione o Aplicativo"), start, filter);
    // Cancelling the picker returns an empty string and leaves the field as it was; a chosen file
    // is shown with native separators.
    if (!chosen.isEmpty())
        edCaminho->setText(QDir::toNativeSeparators(chosen));
}

// The text is saved as it stands, even when it is empty or names no existing file; a failed write
// shows its error and skips the success message.
void TfrmCaminhoNotas::save() {
    try {
        ParamFile::write(ParamFile::PCEPB, ParamFile::BLOCO_NOTAS, edCaminho->text());
    } catch (const IniFileError& e) {
        showMessage(QStringLiteral("Erro"), e.message(), MessageIcon::Error);
        return;
    }
    showMessage(QStringLiteral("TCE-PB"), QStringLiteral("Parâmetro Salvo Com Sucesso!"),
                MessageIcon::Information);
}
