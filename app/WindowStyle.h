#pragma once

#include <QString>

class QLabel;
class QWidget;

// The dark title panel at the top of the module's dialogs.
void styleTitlePanel(QLabel* panel);
QLabel* titlePanel(const QString& text, QWidget* parent,
                   const QString& objectName = QStringLiteral("pTitulo"));
