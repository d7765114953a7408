#pragma once

#include "db/Messages.h"

// Shows the core's messages as message boxes with their titles and icons.
class MessageBoxSink final : public MessageSink {
public:
    bool show(const UserMessage& message) override;
    // A fatal message was shown: the application ends once its loop gets control back.
    void requestTermination() override;

    // "\r" and "\r\n" of the texts become line breaks.
    static QString displayText(const QString& text);
};
