// Synthesises a game's own sounds from its sounds.ini as 16-bit mono 11025 Hz PCM WAV files.
// Run by the build: game_sounds <sounds.ini> <output folder>
//
// sounds.ini holds one section per sound; the section name is the file name (<name>.wav). Keys,
// all optional:
//   notes   = C5 E5 G5   notes played one after another: a letter A-G, an optional # or b and an
//                        octave (A4 is 440 Hz), or a frequency in hertz ("330"); default A4
//   chord   = 1          play the notes together instead of one after another
//   length  = 0.15       seconds each note sounds (default 0.15)
//   step    = 0.1        seconds from one note's start to the next (default: length)
//   timbre  = soft       soft (pure), warm (a few harmonics), bell (bright, ringing) or
//                        reed (hollow, odd harmonics); default soft
//   decay   = 5          how fast each note fades, per second (default 5)
//   slide   = -5         semitones each note glides over its length (default 0)
//   volume  = 0.6        peak level from 0.05 to 1 (default 0.6)
// Lines starting with ";" or "#" are comments. Every note starts and ends at silence, so
// nothing clicks.
#include "sound/wave_file.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QStringList>
#include <QTextStream>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <optional>
#include <vector>

namespace {

constexpr int kRate = 11025;
constexpr double kTwoPi = 2.0 * std::numbers::pi;

using Section = QMap<QString, QString>;

struct SoundSpec {
    QString name;
    Section keys;
};

std::optional<std::vector<SoundSpec>> ReadSounds(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return std::nullopt;
    std::vector<SoundSpec> sounds;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.isEmpty() || line.startsWith(u';') || line.startsWith(u'#'))
            continue;
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            sounds.push_back({line.mid(1, line.size() - 2).trimmed(), {}});
        } else if (const qsizetype eq = line.indexOf(u'='); eq > 0 && !sounds.empty()) {
            QString value = line.mid(eq + 1);
            if (const qsizetype comment = value.indexOf(u';'); comment >= 0)
                value.truncate(comment);
            sounds.back().keys.insert(line.left(eq).trimmed().toLower(), value.trimmed());
        }
    }
    return sounds;
}

// "A4" is 440 Hz; "C#5", "Bb3"; a plain number is taken as hertz. Nothing for other text.
std::optional<double> Frequency(const QString& note)
{
    bool isNumber = false;
    const double hertz = note.toDouble(&isNumber);
    if (isNumber)
        return hertz > 20 && hertz < kRate / 2.0 ? std::optional(hertz) : std::nullopt;
    static const QRegularExpression pattern(QStringLiteral("^([A-Ga-g])([#b]?)(-?\\d)$"));
    const auto match = pattern.match(note);
    if (!match.hasMatch())
        return std::nullopt;
    static const int fromC[] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G
    int semitone = fromC[match.captured(1).toUpper().at(0).unicode() - 'A'];
    if (match.captured(2) == u"#")
        ++semitone;
    else if (match.captured(2) == u"b")
        --semitone;
    const int octave = match.captured(3).toInt();
    return 440.0 * std::pow(2.0, (semitone - 9 + 12 * (octave - 4)) / 12.0);
}

std::vector<double> Harmonics(const QString& timbre)
{
    if (timbre == u"warm")
        return {1.0, 0.45, 0.2, 0.08};
    if (timbre == u"bell")
        return {1.0, 0.0, 0.35, 0.0, 0.2, 0.0, 0.1};
    if (timbre == u"reed")
        return {1.0, 0.0, 0.33, 0.0, 0.2, 0.0, 0.14};
    return {1.0};
}

// One note: the frequency glides over slide semitones, a short raised-cosine attack and a
// release over the last fifth that reaches exactly zero.
void AddNote(std::vector<double>& out, size_t start, double freq, double seconds, double decay,
             double slide, const std::vector<double>& harmonics)
{
    const size_t count = size_t(std::lround(seconds * kRate));
    if (out.size() < start + count)
        out.resize(start + count, 0.0);
    const double attack = std::min(0.012, seconds / 4);
    double phase = 0;
    for (size_t i = 0; i < count; ++i) {
        const double t = double(i) / kRate;
        const double f = freq * std::pow(2.0, slide * t / seconds / 12.0);
        phase += kTwoPi * f / kRate;
        double v = 0;
        for (size_t h = 0; h < harmonics.size(); ++h)
            if (f * double(h + 1) < kRate / 2.0)
                v += harmonics[h] * std::sin(phase * double(h + 1));
        double env = std::exp(-decay * t);
        if (t < attack)
            env *= 0.5 - 0.5 * std::cos(std::numbers::pi * t / attack);
        const double tail = double(count - i) / (0.2 * double(count));
        if (tail < 1.0)
            env *= 0.5 - 0.5 * std::cos(std::numbers::pi * tail);
        out[start + i] += v * env;
    }
}

double Number(const Section& keys, const char* key, double fallback, double low, double high)
{
    bool ok = false;
    const double value = keys.value(QLatin1String(key)).toDouble(&ok);
    return ok ? std::clamp(value, low, high) : fallback;
}

// The samples of one sound, or an error text.
std::optional<std::vector<qint16>> Synthesise(const SoundSpec& sound, QString* error)
{
    const Section& keys = sound.keys;
    const QStringList notes =
        keys.value(QStringLiteral("notes"), QStringLiteral("A4")).split(u' ', Qt::SkipEmptyParts);
    const double length = Number(keys, "length", 0.15, 0.01, 5.0);
    const double step = Number(keys, "step", length, 0.0, 5.0);
    const double decay = Number(keys, "decay", 5.0, 0.0, 60.0);
    const double slide = Number(keys, "slide", 0.0, -36.0, 36.0);
    const double volume = Number(keys, "volume", 0.6, 0.05, 1.0);
    const bool chord = keys.value(QStringLiteral("chord")) == u"1";
    const QString timbre = keys.value(QStringLiteral("timbre"), QStringLiteral("soft")).toLower();
    const auto harmonics = Harmonics(timbre);

    std::vector<double> mix;
    for (qsizetype i = 0; i < notes.size(); ++i) {
        const auto freq = Frequency(notes[i]);
        if (!freq) {
            *error = QStringLiteral("[%1]: \"%2\" is no note").arg(sound.name, notes[i]);
            return std::nullopt;
        }
        const size_t start = chord ? 0 : size_t(std::lround(double(i) * step * kRate));
        AddNote(mix, start, *freq, length, decay, slide, harmonics);
    }
    double peak = 1e-9;
    for (double v : mix)
        peak = std::max(peak, std::abs(v));
    std::vector<qint16> pcm(mix.size());
    for (size_t i = 0; i < mix.size(); ++i)
        pcm[i] = qint16(std::lround(mix[i] / peak * volume * 32767.0));
    return pcm;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: game_sounds <sounds.ini> <output folder>\n");
        return 2;
    }
    const QString ini = QString::fromLocal8Bit(argv[1]);
    const QString folder = QString::fromLocal8Bit(argv[2]);
    const auto sounds = ReadSounds(ini);
    if (!sounds) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(ini));
        return 1;
    }
    QDir().mkpath(folder);
    for (const SoundSpec& sound : *sounds) {
        QString error;
        const auto pcm = Synthesise(sound, &error);
        if (!pcm) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(ini), qPrintable(error));
            return 1;
        }
        const QString path = folder + u'/' + sound.name + QStringLiteral(".wav");
        if (!WriteWaveFile(path, *pcm, kRate)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
