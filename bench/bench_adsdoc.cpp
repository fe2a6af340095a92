// The ad settings document: loading the shipped document (well-formedness check, parse and model)
// against a bare expat parse of the same text, which is what decides well-formedness, and against a
// bare pugixml parse, which builds the tree; and one per-event choice against a bare weighted draw.
#include "bench/RatioReporter.h"
#include "engine/core/Engine.h"
#include "game/ads/AdSettingsReader.h"
#include "game/ads/AdXml.h"

#include <benchmark/benchmark.h>
#include <expat.h>
#include <pugixml.hpp>

#include <filesystem>
#include <random>

namespace {

engine::EngineConfig scratchConfig() {
    engine::EngineConfig config;
    config.inMemoryPrefs = true;
    config.logToStderr = false;
    config.randomSeed = 1;
    config.persistentDataDir = std::filesystem::temp_directory_path() / "stuntdrive-bench-adsdoc";
    return config;
}

std::string shippedDocument() {
    engine::Engine scratch(scratchConfig());
    return engine::resources().loadText("ORVAAds/ManualXML/com.stuntdrive.game").value_or("");
}

void AdsDocumentLoadOurs(benchmark::State& state) {
    const std::string text = shippedDocument();
    for (auto _ : state) {
        auto result = game::AdSettingsReader::readText(text);
        benchmark::DoNotOptimize(result.model);
        if (!result.model) state.SkipWithError("the shipped document was rejected");
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(AdsDocumentLoadOurs)->Name("AdsDocumentLoad/ours");

void AdsDocumentLoadBare(benchmark::State& state) {
    const std::string text = shippedDocument();
    for (auto _ : state) {
        pugi::xml_document document;
        auto parsed = document.load_buffer(text.data(), text.size(), game::AdXml::parseOptions());
        benchmark::DoNotOptimize(parsed.status);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(AdsDocumentLoadBare)->Name("AdsDocumentLoad/bare");

// The same load as AdsDocumentLoad/ours, against the conforming parser alone.
BENCHMARK(AdsDocumentLoadOurs)->Name("AdsDocumentStrictLoad/ours");

void AdsDocumentStrictLoadBare(benchmark::State& state) {
    const std::string text = shippedDocument();
    for (auto _ : state) {
        XML_Parser parser = XML_ParserCreate("UTF-8");
        const XML_Status status = XML_Parse(parser, text.data(), static_cast<int>(text.size()), XML_TRUE);
        XML_ParserFree(parser);
        benchmark::DoNotOptimize(status);
        if (status != XML_STATUS_OK) state.SkipWithError("the shipped document is not well-formed");
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(AdsDocumentStrictLoadBare)->Name("AdsDocumentStrictLoad/bare");

// The shipped GameComplete event: four candidates, one of them an icon ad, no skip count.
void AdEventChoiceOurs(benchmark::State& state) {
    const std::string text = shippedDocument();
    engine::Engine scratch(scratchConfig());
    auto result = game::AdSettingsReader::readText(text);
    const game::AdvertisementEvent* event = nullptr;
    for (const auto& e : result.model->AdEvents)
        if (e.DefinedName == game::AdvertisementEventType::GameComplete) event = &e;
    for (auto _ : state)
        benchmark::DoNotOptimize(event->GetRandomAdTypeShownThisTime());
}
BENCHMARK(AdEventChoiceOurs)->Name("AdEventChoice/ours");

void AdEventChoiceBare(benchmark::State& state) {
    const int weights[] = {40, 30, 20, 10};
    std::mt19937 generator(1);
    for (auto _ : state) {
        int r = std::uniform_int_distribution<int>(0, 99)(generator);
        int chosen = 0;
        for (int start = 0; chosen < 4 && r >= start + weights[chosen]; start += weights[chosen++]) {
        }
        benchmark::DoNotOptimize(chosen);
    }
}
BENCHMARK(AdEventChoiceBare)->Name("AdEventChoice/bare");

// With a skip count the choice also reads and writes its counter in the preference store
// (kept in memory here: a real store adds one SQLite commit per occurrence).
void AdEventChoiceWithSkipCount(benchmark::State& state) {
    engine::Engine scratch(scratchConfig());
    auto result = game::AdSettingsReader::readText(
        "<r><Advertisement Name=\"GamePause\"><SkipCount>2</SkipCount><AdvertisementType Name=\"Admob\">"
        "<Percentage>100</Percentage></AdvertisementType></Advertisement></r>");
    const auto& event = result.model->AdEvents.front();
    for (auto _ : state)
        benchmark::DoNotOptimize(event.GetRandomAdTypeShownThisTime());
}
BENCHMARK(AdEventChoiceWithSkipCount)->Name("AdEventChoiceSkipCounted/ours");

} // namespace

SD_BENCH_MAIN();
