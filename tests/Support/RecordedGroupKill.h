#pragma once

// Kills from outside a write for a FaultLoop: SIGKILL to the whole process group of the git whose id a stand-in for
// git recorded (git and whatever it started, such as a push's receiving side), as another program's kill would.

#include "Support/FaultLoop.h"
#include "Support/StandInPrograms.h"

#include <QElapsedTimer>
#include <QFile>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <signal.h>
#include <thread>

namespace Orvo::Tests {

// Makes the loop's kills land on the process group whose id the stand-in writes to the file `name` of its folder,
// once per write. Each kill's moment counts from that record; the window the moments spread over is the longest time
// a measuring run's group took to end.
inline void killRecordedGroup(FaultLoop& loop, const StandInPrograms& programs, const QString& name)
{
    QFile::remove(programs.path(name));
    const auto longest = std::make_shared<qint64>(1);
    loop.killFromOutside = [&programs, name, longest](std::optional<std::chrono::milliseconds> delay) {
        const qint64 group = programs.waitForNumber(name, std::chrono::seconds(30));
        // Read once: the next write waits for its own record.
        QFile::remove(programs.path(name));
        EXPECT_GT(group, 0) << "no process group id was recorded";
        if (group <= 0)
            return false;
        if (!delay) {
            QElapsedTimer clock;
            clock.start();
            while (!liveGroupMembers(group).isEmpty())
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            *longest = std::max(*longest, clock.elapsed());
            return false;
        }
        std::this_thread::sleep_for(*delay);
        return ::kill(-static_cast<pid_t>(group), SIGKILL) == 0;
    };
    loop.nextWindow
        = [longest](qint64 window, qint64, bool measuring) { return measuring ? std::max(window, *longest) : window; };
}

} // namespace Orvo::Tests
