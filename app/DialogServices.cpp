/*
 * Provides shared window services: modal dialogs over a dimmed backdrop, detached program starts,
 * help topics, and a small wait window that stays on top. ShowModalDimmed takes the first free
 * slot of g_fundos and runs a TFrmFundo for that level. Once the backdrop is shown, its
 * single-shot timer calls showDialog, which runs the dialog's own exec() and ends the backdrop
 * with the dialog's result. The slot is cleared as soon as exec returns, so dimmedBackground and
 * dimmedLevelsInUse report only the levels that are open.
 */
#include "app/DialogServices.h"

#include "db/Messages.h"
#include "db/Settings.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QProcess>
#include <QProgressBar>
#include <QScreen>
#include <QStandardPaths>
#include <QTimer>
#include <QVBoxLayout>

#include <array>

namespace {

// One slot per nesting level; empty while the level is free.
std::array<QPointer<TFrmFundo>, TFrmFundo::Levels> g_fundos;

// Falls back from the widget's screen to the primary screen, and then to a fixed 800x600 rectangle
// when there is no screen. availableGeometry leaves out task bars; when that area is empty, the
// full geometry is used instead.
QRect workArea(const QWidget* near) {
    QScreen* screen = near ? near->screen() : nullptr;
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return QRect(0, 0, 800, 600);
    const QRect area = screen->availableGeometry();
    return area.isValid() ? area : screen->geometry();
}

QPixmap hourglass(int size, const QColor& sand) {
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // Margins of 20% on each side leave a glass 60% as wide as the pixmap. For size 56 this gives
    // m = 11.2, w = 33.6, top 5.6 and bottom 50.4.
    const qreal m = size * 0.2, w = size - 2 * m, top = size * 0.1, bottom = size * 0.9;
    QPainterPath glass;
    glass.moveTo(m, top);
    glass.lineTo(m + w, top);
    // The two sides pinch to a neck 10% of size wide at mid-height.
    glass.lineTo(size / 2.0 + size * 0.05, size / 2.0);
    glass.lineTo(m + w, bottom);
    glass.lineTo(m, bottom);
    glass.lineTo(size / 2.0 - size * 0.05, size / 2.0);
    glass.closeSubpath();
    p.setPen(QPen(QColor(80, 80, 80), qMax(1.0, size / 24.0)));
    p.setBrush(QColor(235, 240, 245));
    p.drawPath(glass);
    QPainterPath lower;
    // Only the lower bulb holds sand: a triangle from just below the neck down to the base.
    lower.moveTo(size / 2.0, size * 0.62);
    lower.lineTo(m + w * 0.85, bottom - size * 0.03);
    lower.lineTo(m + w * 0.15, bottom - size * 0.03);
    lower.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(sand);
    p.drawPath(lower);
    // Thick bars with round caps close the top and the bottom, reaching 5% of size past the glass
    // on each side.
    p.setPen(QPen(QColor(60, 60, 60), qMax(2.0, size / 12.0), Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(m - size * 0.05, top), QPointF(m + w + size * 0.05, top));
    p.drawLine(QPointF(m - size * 0.05, bottom), QPointF(m + w + size * 0.05, bottom));
    return pm;
}

} // namespace

// ---------------------------------------------------------------- TFrmFundo

TFrmFundo::TFrmFundo(int level, QDialog* dialog, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), m_level(level), X(dialog),
      Timer1(new QTimer(this)) {
    // Level 1 keeps the plain object name, and deeper levels add their number, as in TFrmFundo3.
    setObjectName(level == 1 ? QStringLiteral("TFrmFundo") : QStringLiteral("TFrmFundo%1").arg(level));
    setModal(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(53, 53, 53));
    setPalette(pal);
    setAutoFillBackground(true);
    // About 78% opaque (200/255), so the windows behind show through, darkened.
    setWindowOpacity(200.0 / 255.0);
    // The backdrop covers the whole work area of the owner's screen.
    setGeometry(workArea(parent));
    // The deeper levels open from dialogs that are already up: a shorter wait.
    Timer1->setInterval(level <= 3 ? 100 : 50);
    // Single-shot, so each showing opens the dialog once.
    Timer1->setSingleShot(true);
    connect(Timer1, &QTimer::timeout, this, &TFrmFundo::showDialog);
}

void TFrmFundo::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The dialog is not opened in showEvent itself: the timer lets the backdrop's own exec loop
    // start and paint before the dialog's nested loop begins.
    Timer1->start();
}

void TFrmFundo::showDialog() {
    Timer1->stop();
    // mrNone is kept when the dialog has already been deleted, which the caller reads as "not
    // shown".
    int result = mrNone;
    try {
        if (X) {
            result = X->exec();
            // A rejected dialog still ends with a result the caller can tell from "not shown".
            if (result == QDialog::Rejected)
                result = mrCancel;
            // Checked again because exec() runs an event loop, and the dialog may have been
            // deleted during it.
            if (X)
                setProperty("tag", X->property("tag"));
        }
    } catch (...) {
        // An exception thrown out of the dialog ends the backdrop as if nothing was shown, rather
        // than leaving the backdrop modal on the screen.
        result = mrNone;
    }
    // done() ends the backdrop's own exec with the dialog's result, which ShowModalDimmed then
    // returns.
    done(result);
}

TFrmFundo* dimmedBackground(int level) {
    // Levels start at 1, so 0, negative values and anything above Levels give nullptr.
    if (level < 1 || level > TFrmFundo::Levels)
        return nullptr;
    // A free slot holds a null QPointer, so data() returns nullptr for it.
    return g_fundos[std::size_t(level - 1)].data();
}

int dimmedLevelsInUse() {
    int n = 0;
    for (const auto& f : g_fundos)
        n += f ? 1 : 0;
    return n;
}

int ShowModalDimmed(QDialog* dialog) {
    if (!dialog)
        return mrNone;
    std::size_t slot = g_fundos.size();
    // The first free slot is used, so levels fill from 1 upward; when all Levels slots are busy,
    // slot stays at the array size.
    for (std::size_t i = 0; i < g_fundos.size(); ++i) {
        if (!g_fundos[i]) {
            slot = i;
            break;
        }
    }
    if (slot == g_fundos.size())
        return mrNone;

    // The background sits above whatever is modal now, so each level covers the last.
    QWidget* owner = QApplication::activeModalWidget();
    // When no modal widget is up, the owner is the top-level window of the dialog's parent, or
    // else the active window.
    if (!owner)
        owner = dialog->parentWidget() ? dialog->parentWidget()->window() : QApplication::activeWindow();
    // The backdrop lives on this stack frame; the slot points to it only while its exec runs.
    TFrmFundo fundo(int(slot) + 1, dialog, owner);
    g_fundos[slot] = &fundo;
    const int result = fundo.exec();
    // The slot is freed before returning, so the next call can take this level again.
    g_fundos[slot] = nullptr;
    return result;
}

// ---------------------------------------------------------------- programs and help

bool RunProgram(const QString& program, const QStringList& arguments) {
    // An empty or all-blank program name fails without trying to start anything.
    if (program.trimmed().isEmpty())
        return false;
    // startDetached takes the arguments as a list with no shell in between, and the started
    // program outlives this process.
    return QProcess::startDetached(program, arguments);
}

QString helpFilePath() {
    // The file name is appended to executableDir as it is, with no separator added.
    return settings::executableDir() + QStringLiteral("QORA9.chm");
}

void OpenHelpTopic(const QString& topic) {
    const QString file = helpFilePath();
    // When the file is missing, the user gets a warning and no viewer is started.
    if (!QFileInfo::exists(file)) {
        showMessage(
            QStringLiteral("Arquivo de Ajuda"),
            QStringLiteral("O Arquivo de Ajuda do QORA 8.0 (QORA9.chm), \r\nNão foi Encontrado, Faça uma "
                           "Atualização do Item \"Arquivo de Ajuda do QORA 8.0\"."),
            MessageIcon::Warning);
        return;
    }
#ifdef Q_OS_WIN
    // On Windows the topic is appended directly to the path, as in help.chm::/IDH_Topic190.htm,
    // which hh.exe opens at that page.
    RunProgram(QStringLiteral("hh.exe"), {QDir::toNativeSeparators(file) + topic});
#else
    // Elsewhere the compiled help needs one of the common viewers.
    QString page = topic;
    // The "::/" prefix is dropped, so "::/IDH_Topic190.htm" becomes "IDH_Topic190.htm" for the
    // viewer's page option.
    if (page.startsWith(u"::/"))
        page = page.mid(3);
    // Only kchmviewer is given the page; the other viewers open the file at its start.
    const QString kchm = QStandardPaths::findExecutable(QStringLiteral("kchmviewer"));
    if (!kchm.isEmpty()) {
        RunProgram(kchm, {QStringLiteral("-showPage"), page, file});
        return;
    }
    // The viewers are tried in this order, and the first one found on the PATH is started.
    for (const QString& name : {QStringLiteral("xchm"), QStringLiteral("chmsee")}) {
        const QString viewer = QStandardPaths::findExecutable(name);
        if (!viewer.isEmpty()) {
            RunProgram(viewer, {file});
            return;
        }
    }
    // Reached only when no viewer was found on the PATH; the message names the viewers to install.
    showMessage(
        QStringLiteral("Arquivo de Ajuda"),
        QStringLiteral("Nenhum Visualizador de Arquivos de Ajuda (CHM) foi Encontrado Neste Computador!\r\r"
                       "Instale o xchm, o kchmviewer ou o chmsee para Abrir o Arquivo de Ajuda do QORA 8.0."),
        MessageIcon::Warning);
#endif
}

// ---------------------------------------------------------------- Tfrmaguarde

Tfrmaguarde::Tfrmaguarde(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      lblCaption(new QLabel(QStringLiteral("Aguarde..."), this)), lblStep(new QLabel(this)),
      PROGRESS(new QProgressBar(this)) {
    setObjectName(QStringLiteral("frmaguarde"));
    setWindowTitle(QStringLiteral("Aguarde..."));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    setAutoFillBackground(true);
    // About 86% opaque (220/255).
    setWindowOpacity(220.0 / 255.0);

    auto* picture = new QLabel(this);
    // A large hourglass sits beside the texts, and a small one at the end of the caption row.
    picture->setPixmap(hourglass(56, QColor(214, 170, 60)));
    auto* small = new QLabel(this);
    small->setPixmap(hourglass(18, QColor(90, 140, 200)));
    lblCaption->setObjectName(QStringLiteral("lblCaption"));
    QFont bold = lblCaption->font();
    bold.setBold(true);
    // The caption is bold at 1.4 times the default point size.
    bold.setPointSizeF(bold.pointSizeF() * 1.4);
    lblCaption->setFont(bold);
    lblStep->setObjectName(QStringLiteral("lblStep"));
    PROGRESS->setObjectName(QStringLiteral("PROGRESS"));
    PROGRESS->setRange(0, 100);
    PROGRESS->setTextVisible(false);
    // The tag property decides whether the bar appears: showEvent shows it only when a caller has
    // set a non-zero tag before showing the window.
    PROGRESS->setProperty("tag", 0);
    PROGRESS->hide();

    auto* texts = new QVBoxLayout;
    auto* captionRow = new QHBoxLayout;
    captionRow->addWidget(lblCaption);
    captionRow->addStretch();
    captionRow->addWidget(small);
    texts->addLayout(captionRow);
    texts->addWidget(lblStep);
    texts->addWidget(PROGRESS);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(18, 14, 18, 14);
    layout->addWidget(picture);
    // Stretch factor 1, so the text column takes all the spare width beside the picture.
    layout->addLayout(texts, 1);
    setMinimumWidth(340);
}

void Tfrmaguarde::setStep(const QString& text) {
    lblStep->setText(text);
}

void Tfrmaguarde::showEvent(QShowEvent* event) {
    // The tag is read at every show, so a changed tag takes effect the next time the window
    // appears.
    PROGRESS->setVisible(PROGRESS->property("tag").toInt() != 0);
    // adjustSize runs before centring, so the position uses the size of the current texts.
    adjustSize();
    const QRect area = workArea(this);
    // Moves the window's centre onto the centre of its screen's work area.
    move(area.center() - rect().center());
    QWidget::showEvent(event);
}
