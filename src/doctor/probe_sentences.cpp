/*
 * Turns one port's replayed probe outcomes into report findings. PortSentences stamps the port
 * number, device and subject on every line. Across Probe calls it accumulates two flags: whether
 * the device sent bytes unasked, and whether anything answered at all. End reads those flags after
 * the last probe for a closing verdict, so Probe is called for each outcome in replay order before
 * End. BoardName and BytesText render board kinds and raw bytes.
 */
#include "doctor/probe_sentences.h"

#include <cstdio>

#include "common/text_codec.h"
#include "hardware/boards/search_status_text.h"

namespace movrant::hw {
namespace {

// "Probe DL410 (9600,N,8,2, Frage 12", and the wait for an Arduino's start.
std::string ProbeName(const ProbeOutcome& o) {
    // o.probe is dereferenced, so each outcome must point to its probe; the start wait is only
    // mentioned when positive.
    const SerialProbe& probe = *o.probe;
    std::string what = std::string("Probe ") + probe.boards + " (" + probe.settings + ", Frage " +
                       std::to_string(probe.query);
    if (o.arduinoWaitMs > 0) what += ", nach " + std::to_string(o.arduinoWaitMs) + " ms für den Start";
    return what + ")";
}

// What came back: "keine Antwort", or the answer against the expected ones,
// the second question's answer and anything answered to the preparation.
std::string Heard(const ProbeOutcome& o) {
    const SerialProbe& probe = *o.probe;
    std::string text = o.reply.empty() ? "keine Antwort"
                                       : "Antwort " + BytesText(o.reply) + ", erwartet " +
                                             ExpectedAnswersText(probe.answers);
    // The second question's result is added only when the probe has one and either the found kind
    // is kSimulation, a second reply came, or the first reply was empty. A board named from the
    // first reply alone therefore gets no "keine Antwort" remark for it.
    if (probe.secondQuery != 0 && (o.found == kSimulation || !o.secondReply.empty() || o.reply.empty())) {
        const std::string second = std::to_string(probe.secondQuery);
        text += o.secondReply.empty() ? "; auf " + second + " keine Antwort" : "; auf " + second + ": " + BytesText(o.secondReply);
    }
    if (!o.toPreparation.empty()) text += "; auf die Vorbereitung kam " + BytesText(o.toPreparation);
    return text;
}

}  // namespace

// Every line carries the same subject and COM number, so the report can group findings per port.
DoctorFinding PortSentences::Line(FindingKind kind, std::string text, std::string advice) const {
    return {kind, subject_, std::move(text), std::move(advice), comPort_};
}

ProbeSentences PortSentences::Probe(const ProbeOutcome& o) {
    ProbeSentences out;
    std::vector<DoctorFinding>& lines = out.findings;
    const SerialProbe& probe = *o.probe;
    const std::string what = ProbeName(o);
    // An outcome that did not open yields this single line; nothing else about it is reported.
    if (!o.opened) {
        lines.push_back(Line(FindingKind::Problem,
                             "lässt sich von diesem Programm nicht öffnen, obwohl es zugänglich ist (eine Sperre eines "
                             "anderen Programms?).",
                             "Abhilfe: andere Programme beenden, die serielle Schnittstellen benutzen."));
        return out;
    }
    // An overlong probe is reported but its results are still used.
    if (o.elapsedMs > kProbeLimitMs) {
        lines.push_back(Line(FindingKind::Problem,
                             what + " dauerte " + std::to_string(o.elapsedMs) + " ms: Zeitlimit von " +
                                 std::to_string(kProbeLimitMs) + " ms überschritten (Öffnen oder Schließen hängt).",
                             "Abhilfe: Adapter ab- und wieder anstecken."));
    }
    // Without the line setting nothing was heard, so the probe's lines end here.
    if (!o.configured) {
        lines.push_back(Line(FindingKind::Problem,
                             what + ": Leitungseinstellung " + probe.settings + " abgelehnt.",
                             "Abhilfe: einen anderen Adapter verwenden; dieser kann die Einstellung nicht."));
        return out;
    }
    if (!o.unasked.empty()) {
        // talks_ stays set for later probes and for End.
        talks_ = true;
        lines.push_back(Line(FindingKind::Problem, "sendet von selbst, ohne gefragt zu sein: " + BytesText(o.unasked) + ".",
                             "Abhilfe: ist hier ein anderes Gerät angeschlossen (Modem, GPS-Empfänger, Messgerät)? Die "
                             "Karte an eine andere Schnittstelle stecken."));
    }
    const std::string text = what + ": " + Heard(o);
    // Any answer, to the question, to the second question or to the preparation, counts towards
    // End's verdict.
    answered_ = answered_ || !o.reply.empty() || !o.secondReply.empty() || !o.toPreparation.empty();
    // kSimulation yields only an info line and no board.
    if (o.found == kSimulation) {
        lines.push_back(Line(FindingKind::Info, text + "."));
        return out;
    }
    // The status bar's text comes from the hardware layer in Windows-1252.
    const std::string status = Win1252ToUtf8(StatusTextFor(o.found, comPort_, ""));
    const std::string board = BoardName(o.found);
    lines.push_back(Line(FindingKind::Found, text + ": " + board + " erkannt. " + status));
    // The FoundBoard's device is device_, and its status text is the converted one.
    out.board = FoundBoard{o.found, comPort_, device_, status, false};
    // talks_ may come from an earlier probe of this port, so a recognition after unasked bytes is
    // flagged as likely chance.
    if (talks_) {
        lines.push_back(Line(FindingKind::Problem,
                             board + " erkannt, aber das Gerät sendet auch ungefragt: die Erkennung ist wohl ein Zufall.",
                             "Abhilfe: prüfen, ob hier wirklich eine Karte " + board +
                                 " steckt; sonst das Gerät abziehen, denn die Suche nimmt es als diese Karte."));
    }
    return out;
}

std::vector<DoctorFinding> PortSentences::End(const PortReplay& replay) const {
    // No closing line when the replay stopped, has no outcomes, its last probe did not open, or
    // its last probe named a board.
    if (replay.stopped || replay.outcomes.empty()) return {};
    const ProbeOutcome& last = replay.outcomes.back();
    if (!last.opened || last.found != kSimulation) return {};
    if (answered_) {
        return {Line(FindingKind::Problem, "antwortet, aber nicht wie eine bekannte Karte.",
                     "Abhilfe: ist es eine Karte, die dieses Programm kennt? Sonst falsche Baudrate oder fehlende "
                     "Firmware (ein Arduino braucht den CompuLAB-Sketch); die Karte aus- und wieder einschalten.")};
    }
    // A device that only talks unasked already has its Problem line, so nothing is added.
    if (talks_) return {};
    return {Line(FindingKind::Problem, "keine Karte antwortet auf die Proben der Suche.",
                 "Abhilfe: Karte einschalten und Kabel prüfen; steckt sie an einer anderen Schnittstelle?")};
}

const char* BoardName(DeviceKind kind) {
    switch (kind) {
    case kCompuLab:
        return "CompuLAB";
    case kSios:
        return "SIOS";
    case kDl410:
        return "DL410 (Zelle)";
    case kRsBox:
        return "RSBOX";
    case kCamface:
        return "CAMFACE";
    case kCompuLabUsb:
        return "CompuLAB USB";
    case kCControl:
        return "C-Control";
    case kHygroCard:
        return "Hygro-Karte USB";
    case kMbad210:
        return "MBAD210";
    // Any kind not listed, kSimulation included, gives "keine".
    default:
        return "keine";
    }
}

std::string BytesText(const std::vector<int>& bytes) {
    std::string text;
    for (std::size_t i = 0; i < bytes.size();) {
        std::size_t run = 1;
        while (i + run < bytes.size() && bytes[i + run] == bytes[i]) ++run;
        char one[40];
        std::snprintf(one, sizeof one, "0x%02X (%d)", bytes[i], bytes[i]);
        if (!text.empty()) text += ", ";
        text += one;
        // A device that repeats itself is shown once with the count.
        if (run > 2) {
            text += " × " + std::to_string(run);
        } else {
            // A pair is printed byte by byte: {1, 1} gives "0x01 (1), 0x01 (1)", because run is
            // reset to 1 so the second byte gets its own turn.
            run = 1;
        }
        i += run;
    }
    return text;
}

}  // namespace movrant::hw
