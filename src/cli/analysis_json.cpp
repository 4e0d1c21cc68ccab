/*
 * Builds the one-line JSON of the fit and stats commands by chaining key/value pairs onto a
 * JsonObject, which opens the brace at the first pair and closes it only in Text. FitJson nests
 * two parameter objects keyed by the model's parameter names. Numbers that are not finite or do
 * not convert become null.
 */
#include "cli/analysis_json.h"

#include <charconv>
#include <cmath>
#include <string_view>

namespace movrant::cli {
namespace {

// Appends key/value pairs to one object. Keys and model names are plain ASCII
// letters and '-', so nothing needs escaping.
class JsonObject {
public:
    // The first pair opens the object and each later one gets a leading comma; value goes in
    // verbatim, so it must already be JSON text.
    JsonObject& Raw(std::string_view key, std::string_view value) {
        text_ += first_ ? "{\"" : ", \"";
        first_ = false;
        text_ += key;
        text_ += "\": ";
        text_ += value;
        return *this;
    }
    JsonObject& Number(std::string_view key, double value) {
        char buffer[32];
        // The shortest text that reads back as the same double.
        const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
        // NaN, infinity or a text that did not fit the buffer is written as null.
        return Raw(key, std::isfinite(value) && ec == std::errc() ? std::string_view(buffer, static_cast<std::size_t>(end - buffer)) : "null");
    }
    JsonObject& Number(std::string_view key, std::optional<double> value) {
        return value ? Number(key, *value) : Raw(key, "null");
    }
    JsonObject& Count(std::string_view key, std::size_t value) { return Raw(key, std::to_string(value)); }
    JsonObject& String(std::string_view key, std::string_view value) {
        std::string quoted(1, '"');
        quoted += value;
        quoted += '"';
        return Raw(key, quoted);
    }
    // With no pair added the result is "{}" rather than a lone "}"; Text leaves the object as it
    // is, so it can be called more than once.
    std::string Text() const { return first_ ? std::string("{}") : text_ + "}"; }

private:
    std::string text_;
    bool first_ = true;
};

std::string ParameterObject(const analysis::FitResult& fit, const std::vector<double>& values) {
    const auto names = analysis::ParameterNames(fit.model);
    JsonObject object;
    // values is read at every index of the model's names, so it must hold at least that many
    // entries.
    for (std::size_t k = 0; k < names.size(); ++k) object.Number(names[k], values[k]);
    return object.Text();
}

}  // namespace

std::string FitJson(const analysis::FitResult& fit) {
    return JsonObject()
        .String("model", analysis::ModelName(fit.model))
        .Count("n", fit.n)
        .Raw("parameters", ParameterObject(fit, fit.parameters))
        .Raw("errors", ParameterObject(fit, fit.errors))
        .Number("r2", fit.r2)
        .Number("rmse", fit.rmse)
        .Text();
}

std::string StatisticsJson(const analysis::RangeStatistics& s, std::optional<double> slopeAt) {
    JsonObject object;
    object.Count("n", s.n)
        .Number("min", s.min)
        .Number("max", s.max)
        .Number("mean", s.mean)
        .Number("stddev", s.stddev)
        .Number("area", s.area)
        .Number("slope", s.slope);
    // Without a value the key is left out rather than written as null.
    if (slopeAt) object.Number("slope_at", *slopeAt);
    return object.Text();
}

}  // namespace movrant::cli
