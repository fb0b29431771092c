#pragma once

#include <QElapsedTimer>
#include <QString>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

template <class F> double MedianMicroseconds(int runs, F&& once) {
    std::vector<double> samples;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        once();
        samples.push_back(timer.nsecsElapsed() / 1000.0);
    }
    std::sort(samples.begin(), samples.end());
    return samples[samples.size() / 2];
}

inline double Micros(const std::function<void()>& once) {
    QElapsedTimer timer;
    timer.start();
    once();
    return timer.nsecsElapsed() / 1000.0;
}

inline double Median(std::vector<double> samples) {
    std::sort(samples.begin(), samples.end());
    return samples[samples.size() / 2];
}

// Medians of A and B, run in turns, so that a machine busy with something
// else slows both alike; BEFOREA and BEFOREB run untimed.
inline std::pair<double, double> InTurns(
    int runs, const std::function<void()>& a, const std::function<void()>& b,
    const std::function<void()>& beforeA = [] {}, const std::function<void()>& beforeB = [] {}) {
    std::vector<double> sa, sb;
    for (int i = 0; i < runs; ++i) {
        beforeA();
        sa.push_back(Micros(a));
        beforeB();
        sb.push_back(Micros(b));
    }
    return {Median(sa), Median(sb)};
}

// Drops the offscreen platform's notes that it cannot raise a window or pass
// on size hints, which it prints every time a dialog or window asks.
inline void QuietPlatformNotes() {
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) {
        if (!text.startsWith(QStringLiteral("This plugin does not support")))
            std::fprintf(stderr, "%s\n", qPrintable(text));
    });
}

// The benchmark's goals: each line that states one says whether it is met,
// and a benchmark with a goal missed ends with status 1 (GoalsStatus()).
inline int& GoalsMissed() {
    static int missed = 0;
    return missed;
}

// "(goal <= 1.3x: met)" for RATIO against at most LIMIT.
inline std::string Goal(double ratio, double limit, const char* unit = "x") {
    const bool met = ratio <= limit;
    if (!met)
        ++GoalsMissed();
    char text[80];
    std::snprintf(text, sizeof text, "(goal <= %g%s: %s)", limit, unit, met ? "met" : "MISSED");
    return text;
}

inline int GoalsStatus() {
    if (GoalsMissed())
        std::printf("%d goal(s) missed\n", GoalsMissed());
    return GoalsMissed() ? 1 : 0;
}
