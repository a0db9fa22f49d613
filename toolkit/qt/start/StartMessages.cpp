#include "toolkit/qt/start/StartMessages.h"

#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <vector>

namespace toolkit::native {
namespace {

struct HeldMessage {
    QtMsgType type;
    std::string file, function, category;
    int line;
    QString text;
};

// A message handler has no state of its own. Qt's X event reader starts
// while the application object is made, and may warn too.
std::mutex holding_;
std::string failure_line_;
std::vector<HeldMessage> held_;
QtMessageHandler passed_to_ = nullptr;

[[noreturn]] void WriteFailureLineAndExit()
{
    std::fprintf(stderr, "%s\n", failure_line_.c_str());
    // Nothing is written yet, and half an application object is no state
    // to run destructors from.
    std::_Exit(1);
}

void Hold(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    const std::lock_guard lock(holding_);
    if (type == QtFatalMsg) WriteFailureLineAndExit();
    held_.push_back({type, context.file ? context.file : "", context.function ? context.function : "",
                     context.category ? context.category : "", context.line, text});
}

}  // namespace

void HoldStartMessages(std::string failure_line)
{
    failure_line_ = std::move(failure_line);
    passed_to_ = qInstallMessageHandler(&Hold);
}

void FailStart()
{
    const std::lock_guard lock(holding_);
    WriteFailureLineAndExit();
}

void PassOnStartMessages()
{
    qInstallMessageHandler(passed_to_);
    const std::lock_guard lock(holding_);
    for (const HeldMessage& message : held_) {
        const QMessageLogContext context(message.file.c_str(), message.line, message.function.c_str(),
                                         message.category.c_str());
        passed_to_(message.type, context, message.text);
    }
    held_.clear();
    held_.shrink_to_fit();
}

}  // namespace toolkit::native
