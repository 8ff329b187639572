#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

// What the program's arguments ask for: start the window (with a seed, or from the clock), or
// stop at once with an exit status after printing help, the version or a mistake.
struct CommandLine {
    bool run = true;
    // The status to exit with when run is false: 0 after --help or --version, UsageError after a
    // mistake.
    int exitStatus = 0;
    QString out;   // for standard output
    QString error; // for standard error
    std::optional<std::uint32_t> seed;

    static constexpr int UsageError = 2;
};

// Reads the arguments, the program's name first. --help (-h) and --version (-v) answer and
// stop; --seed N starts the uniform source at N; a seed that is not a whole number from 0 to
// 4294967295, or missing, stops with UsageError. Unless `strict`, options it does not know and
// arguments beside options are let through: Qt's own options (-platform offscreen, -style
// Fusion) are still in the list before the application object takes them out.
CommandLine readCommandLine(const QStringList& arguments, bool strict);
