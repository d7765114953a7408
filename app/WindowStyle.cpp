/*
 * Gives labels the module's title-panel look, a dark background with bold white text and a minimum
 * height; titlePanel builds such a label and names it.
 */
#include "app/WindowStyle.h"

#include <QLabel>

void styleTitlePanel(QLabel* panel) {
    panel->setMinimumHeight(34);
    panel->setStyleSheet(QStringLiteral(
        "QLabel { background-color: #336273; color: white; font-weight: bold; padding-left: 6px; }"));
}

QLabel* titlePanel(const QString& text, QWidget* parent, const QString& objectName) {
    auto* title = new QLabel(text, parent);
    title->setObjectName(objectName);
    styleTitlePanel(title);
    return title;
}
