/*
 * Turns a FileProblem into the German sentence the user reads, naming the file in German quotation
 * marks. Each kind has its own wording. The problem's detail, where there is one, follows a colon
 * or semicolon, and the version is used only for kNewer. Kinds where the file was found but
 * refused end with the sentence that it stays unchanged, and kNone gives an empty text.
 */
#include "experiment/open_problem.h"

#include "experiment/experiment_format.h"

namespace movrant::exp {
namespace {

// Wraps the path in the German opening and closing quotation marks that every message uses.
std::string Quoted(const std::string& path) { return "\u201E" + path + "\u201C"; }

// Starts with a space so it follows the full stop of the sentence before it.
constexpr const char* kUnchanged = " Die Datei bleibt unverändert.";

}  // namespace

std::string ProblemMessage(const FileProblem& problem, const std::string& path) {
    const std::string file = Quoted(path);
    // Empty when there is no detail, so "lässt sich nicht öffnen." ends without a dangling colon;
    // otherwise ": " and the detail go before the full stop.
    const std::string reason = problem.detail.empty() ? std::string() : ": " + problem.detail;
    switch (problem.kind) {
        case OpenProblem::kNone:
            return {};
        case OpenProblem::kMissing:
            return "Die Datei " + file + " gibt es nicht.";
        case OpenProblem::kNotAFile:
            return file + " ist keine gewöhnliche Datei.";
        case OpenProblem::kCannotOpen:
            return "Die Datei " + file + " lässt sich nicht öffnen" + reason + ".";
        case OpenProblem::kNotExperiment:
            return "Die Datei " + file + " ist kein Movrant-Versuch." + kUnchanged;
        case OpenProblem::kForeign:
            return "Die Datei " + file + " ist eine SQLite-Datenbank eines anderen Programms, kein Movrant-Versuch." +
                   kUnchanged;
        case OpenProblem::kTruncated:
            return "Der Versuch " + file +
                   " ist unvollständig: die Datei ist kürzer, als sie sein müsste (beim Kopieren abgeschnitten?)." +
                   kUnchanged;
        case OpenProblem::kDamaged:
            return "Der Versuch " + file + " ist beschädigt und lässt sich nicht öffnen" + reason + "." + kUnchanged;
        case OpenProblem::kNewer:
            // With a detail it cannot even be read.
            return "Der Versuch " + file + " stammt von einer neueren Programmversion (Dateiformat " +
                   std::to_string(problem.version) + ", dieses Programm kennt Format " +
                   std::to_string(kFormatVersion) + ")" +
                   (problem.detail.empty() ? std::string(" und lässt sich hier nur lesen.") : "; " + problem.detail + ".") +
                   kUnchanged;
        case OpenProblem::kInUse:
            return "In den Versuch " + file + " zeichnet gerade ein anderes Programm auf." + kUnchanged;
        case OpenProblem::kAlreadyOpen:
            return "Der Versuch " + file + " ist in diesem Programm schon geöffnet.";
        case OpenProblem::kExists:
            return "Die Datei " + file + " gibt es schon.";
        case OpenProblem::kWriteFailed:
            return "Der Versuch " + file + " lässt sich nicht schreiben" + reason + ".";
    }
    // Reached only for a value outside the named kinds, which gets the empty text like kNone.
    return {};
}

}  // namespace movrant::exp
