// The ad settings document: loading the shipped document (well-formedness check, parse and model)
// against a bare expat parse of the same text, which is what decides well-formedness, and against a
// bare pugixml parse, which builds the tree; one per-event choice against a bare weighted draw; and
// the masked copy of a downloaded document for the log at 10 KB, 100 KB and 1 MB against a bare
// expat pass over the same text (its cost per byte stays flat when the masking is linear).
#include "bench/RatioReporter.h"
#include "engine/core/Engine.h"
#include "game/ads/AdSettingsReader.h"
#include "game/ads/AdXml.h"
#include "game/ads/SecretText.h"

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

// A settings document of about `bytes` bytes, most of it identifiers (the part the masking rewrites).
std::string documentWithIdentifiers(std::size_t bytes) {
    std::string text = "<Test_SERVER><AdvertisementIDs>";
    for (int i = 0; text.size() + 200 < bytes; ++i)
        text += "<AdvertisementID Name=\"Admob\"><AdvertisementIDName Name=\"AdmobAdUnitBannerID\">"
                "<Value>ca-app-pub-3940256099942544/" + std::to_string(6300978111LL + i) +
                "</Value></AdvertisementIDName></AdvertisementID>\n";
    return text + "</AdvertisementIDs></Test_SERVER>";
}

void DocumentMaskingOurs(benchmark::State& state) {
    const std::string text = documentWithIdentifiers(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(game::SecretText::maskedDocument(text));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(DocumentMaskingOurs)->Name("DocumentMasking/ours")->Arg(10 << 10)->Arg(100 << 10)->Arg(1 << 20);

void DocumentMaskingBare(benchmark::State& state) {
    const std::string text = documentWithIdentifiers(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        XML_Parser parser = XML_ParserCreate("UTF-8");
        benchmark::DoNotOptimize(XML_Parse(parser, text.data(), static_cast<int>(text.size()), XML_TRUE));
        XML_ParserFree(parser);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(DocumentMaskingBare)->Name("DocumentMasking/bare")->Arg(10 << 10)->Arg(100 << 10)->Arg(1 << 20);

} // namespace

SD_BENCH_MAIN();
