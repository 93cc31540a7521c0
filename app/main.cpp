// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The TUNEFOLIO developers
#include "ProjectVersion.h"
#include "app/StartUp.h"
#include "app/TFMain.h"
#include "app/ViewerCommandLine.h"
#include "app/system/FilePath.h"
#include "app/system/TApplication.h"

#include <QString>
#include <QtGlobal>

#include <cstdlib>
#include <iostream>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace {

// 0 or 2 when the command line is answered without a window, else -1.
int AnswerWithoutWindow(const TViewerCommandLine& line) {
    switch (line.Action) {
    case TViewerCommandLine::kHelp:
        std::cout << ViewerUsage();
        return 0;
    case TViewerCommandLine::kVersion:
        std::cout << "tunefolio " << TUNEFOLIO_VERSION << '\n'
                  << TUNEFOLIO_COPYRIGHT << '\n'
                  << "Licence " << TUNEFOLIO_LICENCE
                  << ": GNU GPL version 3 or later <https://www.gnu.org/licenses/gpl-3.0.html>\n"
                     "This is free software: you are free to change and redistribute it.\n"
                     "There is NO WARRANTY, to the extent permitted by law.\n";
        return 0;
    case TViewerCommandLine::kUsageError:
        std::cerr << "tunefolio: " << line.Error << '\n' << ViewerUsage();
        return 2;
    case TViewerCommandLine::kRun:
        break;
    }
    return -1;
}

// While the toolkit starts, its messages are held back: where it cannot
// open the display it ends the program with a fatal one after a few
// warnings, and the user is told that in one line instead (exit status 1).
// Once it has started, what it said is passed on as it would have been.
struct THeldMessage {
    QtMsgType Type;
    std::string Category;
    QString Message;
};
std::vector<THeldMessage>* HeldMessages = nullptr;
std::mutex HeldLock; // the database is read on a thread meanwhile

void HoldStartMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtFatalMsg) {
        const char* display = std::getenv("DISPLAY");
        std::cerr << "tunefolio: cannot open the display"
                  << (display != nullptr && *display != '\0' ? std::string(" ") + display
                                                             : std::string(" (DISPLAY is not set)"))
                  << std::endl;
        std::_Exit(1);
    }
    const std::lock_guard<std::mutex> guard(HeldLock);
    if (HeldMessages != nullptr)
        HeldMessages->push_back({type, context.category != nullptr ? context.category : "", message});
}

void PassOnHeldMessages(const std::vector<THeldMessage>& held, QtMessageHandler handler) {
    for (const THeldMessage& m : held) {
        const QMessageLogContext context(nullptr, 0, nullptr, m.Category.c_str());
        if (handler != nullptr)
            handler(m.Type, context, m.Message);
        else
            std::cerr << m.Message.toStdString() << '\n';
    }
}

} // namespace

int main(int argc, char** argv) {
    // The whole command line is read before the toolkit starts: help,
    // version and usage errors need no display. The toolkit is given its own
    // options only, never a file name (it would take one called "-style"
    // for its option, "--" or not).
    // (A program can be started with no arguments at all, not even its name.)
    // (On Windows from the UTF-16 command line: see FilePath.h.)
    const TViewerCommandLine line = ParseViewerCommandLine(ProgramArguments(argc, argv));
    if (const int status = AnswerWithoutWindow(line); status >= 0) return status;

    // The database is read from here on, while the toolkit and the windows
    // are made.
    TViewerStart start(line.File, line.CodePage);

    std::vector<std::string> toolkitArgs{argc > 0 ? argv[0] : "tunefolio"};
    toolkitArgs.insert(toolkitArgs.end(), line.ToolkitArgs.begin(), line.ToolkitArgs.end());
    std::vector<char*> toolkitArgv;
    for (std::string& arg : toolkitArgs)
        toolkitArgv.push_back(arg.data());
    toolkitArgv.push_back(nullptr);
    int toolkitArgc = static_cast<int>(toolkitArgs.size());

    std::vector<THeldMessage> held;
    HeldMessages = &held;
    const QtMessageHandler previous = qInstallMessageHandler(HoldStartMessage);
    // The application keeps argc and argv: both outlive it.
    TApplication application(toolkitArgc, toolkitArgv.data());
    qInstallMessageHandler(previous);
    {
        const std::lock_guard<std::mutex> guard(HeldLock);
        HeldMessages = nullptr;
    }
    PassOnHeldMessages(held, previous);

    const std::unique_ptr<TViewer> viewer = StartViewer(start);
    if (!viewer) return 0;
    viewer->Main->show();
    application.exec();
    return 0;
}
