// Synthesises the program's sound effects as 16-bit mono 11025 Hz PCM WAV files.
// Run by the build: sound_generator <output folder>
//
// Every sound starts and ends at silence with soft envelopes, so nothing clicks. The looping
// sounds ("hum", "heart") are exactly one second long and use whole-hertz frequencies only, so
// each partial completes whole periods and the loop joins without a seam. Partials stay below
// half the sample rate.
#include "sound/wave_file.h"

#include <QDir>
#include <QString>
#include <cmath>
#include <cstdio>
#include <functional>
#include <numbers>
#include <vector>

namespace {

constexpr int kRate = 11025;
constexpr double kTwoPi = 2.0 * std::numbers::pi;

using Signal = std::vector<double>;

Signal Silence(double seconds)
{
    return Signal(size_t(std::lround(seconds * kRate)), 0.0);
}

// A tone with a few harmonics, a short attack and a smooth release to zero.
Signal Tone(double freq, double seconds, double attack, double decayPerSecond,
            std::initializer_list<double> harmonics = {1.0})
{
    Signal s = Silence(seconds);
    const double n = double(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = double(i) / kRate;
        double v = 0;
        int h = 1;
        for (double amp : harmonics)
            v += amp * std::sin(kTwoPi * freq * h++ * t);
        double env = std::exp(-decayPerSecond * t);
        if (t < attack)
            env *= 0.5 - 0.5 * std::cos(std::numbers::pi * t / attack);
        // Raised-cosine release over the last 20 % reaches exactly zero at the end.
        const double tail = (n - double(i)) / (0.2 * n);
        if (tail < 1.0)
            env *= 0.5 - 0.5 * std::cos(std::numbers::pi * tail);
        v *= env;
        s[i] = v;
    }
    return s;
}

// Adds other into s from the given time, growing s as needed.
void Mix(Signal& s, const Signal& other, double at, double gain = 1.0)
{
    const size_t start = size_t(std::lround(at * kRate));
    if (s.size() < start + other.size())
        s.resize(start + other.size(), 0.0);
    for (size_t i = 0; i < other.size(); ++i)
        s[start + i] += gain * other[i];
}

std::vector<qint16> ToPcm(const Signal& s, double peak)
{
    double max = 1e-9;
    for (double v : s)
        max = std::max(max, std::abs(v));
    std::vector<qint16> out(s.size());
    for (size_t i = 0; i < s.size(); ++i)
        out[i] = qint16(std::lround(s[i] / max * peak * 32767.0));
    return out;
}

double Note(int semitonesFromA4)
{
    return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0);
}

Signal Start()
{
    Signal s;
    const int notes[] = {3, 7, 10, 15}; // C5 E5 G5 C6
    for (int i = 0; i < 4; ++i)
        Mix(s, Tone(Note(notes[i]), i == 3 ? 0.55 : 0.22, 0.01, 4.0, {1.0, 0.3, 0.1}), i * 0.12);
    return s;
}

Signal Fanfare()
{
    Signal s;
    const struct {
        int note;
        double at, len;
    } parts[] = {{-2, 0.0, 0.16}, {3, 0.15, 0.16}, {7, 0.30, 0.16}, {10, 0.45, 0.28},
                 {7, 0.72, 0.14}, {10, 0.86, 0.9}, {3, 0.86, 0.9},  {7, 0.86, 0.9}};
    for (const auto& p : parts)
        Mix(s, Tone(Note(p.note), p.len, 0.015, 1.5, {1.0, 0.5, 0.3, 0.15}), p.at, 0.6);
    return s;
}

Signal Hum()
{
    Signal s = Silence(1.0);
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = double(i) / kRate;
        s[i] = std::sin(kTwoPi * 110 * t) + 0.9 * std::sin(kTwoPi * 111 * t) +
               0.35 * std::sin(kTwoPi * 220 * t) + 0.15 * std::sin(kTwoPi * 330 * t);
    }
    return s;
}

// "Lub-dub" once a second: two soft low thumps, silent before the loop joins.
Signal Heart()
{
    Signal s = Silence(1.0);
    auto thump = [](double freq, double seconds) {
        return Tone(freq, seconds, 0.012, 18.0, {1.0, 0.2});
    };
    Mix(s, thump(55, 0.16), 0.0);
    Mix(s, thump(70, 0.13), 0.26, 0.7);
    s.resize(kRate);
    return s;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: sound_generator <output folder>\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(folder);
    const struct {
        const char* name;
        std::function<Signal()> make;
        double peak;
    } sounds[] = {
        {"start", Start, 0.7},
        {"highbeep",
         [] {
             return Tone(Note(19), 0.09, 0.005, 6.0, {1.0, 0.2});
         },
         0.6},
        {"lowbeep",
         [] {
             return Tone(Note(0), 0.16, 0.008, 4.0, {1.0, 0.4, 0.2});
         },
         0.6},
        {"shortbeep", [] { return Tone(Note(15), 0.05, 0.004, 8.0); }, 0.5},
        {"ding",
         [] {
             return Tone(Note(22), 0.9, 0.003, 4.5, {1.0, 0.25, 0.3});
         },
         0.7},
        {"fanfare", Fanfare, 0.75},
        {"hum", Hum, 0.35},
        {"heart", Heart, 0.8},
    };
    for (const auto& sound : sounds) {
        const QString path = folder + u'/' + QLatin1String(sound.name) + QStringLiteral(".wav");
        if (!WriteWaveFile(path, ToPcm(sound.make(), sound.peak), kRate)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
