/*
 * Shows user messages as QMessageBox dialogs. The message icon maps to a box icon; Question gets
 * Yes and No buttons, and every other kind gets a single OK.
 */
#include "app/MessageService.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

QString MessageBoxSink::displayText(const QString& text) {
    QString out = text;
    out.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // "\r\n" pairs are replaced first; otherwise each pair would become two line breaks.
    out.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return out;
}

bool MessageBoxSink::show(const UserMessage& message) {
    QMessageBox::Icon icon = QMessageBox::Information;
    switch (message.icon) {
    case MessageIcon::Warning:
        icon = QMessageBox::Warning;
        break;
    case MessageIcon::Error:
        icon = QMessageBox::Critical;
        break;
    case MessageIcon::Question:
        icon = QMessageBox::Question;
        break;
    case MessageIcon::Information:
        break;
    }
    // The box is parented to the modal widget when one is up, so it stays above dialogs shown on
    // dimmed backdrops.
    QWidget* parent = QApplication::activeModalWidget();
    if (!parent)
        parent = QApplication::activeWindow();
    QMessageBox box(icon, message.title, displayText(message.text), QMessageBox::NoButton, parent);
    if (message.icon == MessageIcon::Question) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.button(QMessageBox::Yes)->setText(QStringLiteral("&Sim"));
        box.button(QMessageBox::No)->setText(QStringLiteral("&Não"));
        box.setDefaultButton(QMessageBox::Yes);
    } else {
        box.setStandardButtons(QMessageBox::Ok);
    }
    // A box with only OK never returns Yes, so show returns false for every message that is not a
    // question.
    return box.exec() == QMessageBox::Yes;
}

void MessageBoxSink::requestTermination() {
    MessageSink::requestTermination();
    // The base call comes first; exit only asks the running event loop to return 1.
    QCoreApplication::exit(1);
}
