#include "AdCheck.h"

#include "engine/core/Engine.h"
#include "game/ads/AdNameTables.h"
#include "game/ads/AdSettingsReader.h"
#include "game/state/NumberText.h"
#include "game/state/StrictXml.h"

#include <filesystem>
#include <iomanip>
#include <map>
#include <unistd.h>

namespace app {

namespace {

using game::AdSettingsModel;
using game::AdvertisementType;

std::string adCheckUsage() {
    return "usage: stuntdrive-adcheck FILE.xml [--simulate EVENT N] [--seed S]\n"
    "       stuntdrive-adcheck --help\n"
    "  Reads an ad settings document exactly as the game does. Prints the model (exit 0) or\n"
    "  the reason the game would reject it (exit 1). --simulate runs N choices for EVENT\n"
    "  (one of the game's events, e.g. GameComplete) on a fresh preference store and\n"
    "  prints the share of each network.\n"
    "  The game reads a document, whether downloaded, saved or packaged, only when it is\n"
    "  well-formed XML 1.0 in UTF-8 without a document type declaration, with elements nested\n"
    "  at most " + std::to_string(game::state::StrictXml::kMaxDepth) + " deep, of at most " +
           std::to_string(game::state::StrictXml::kMaxDocumentBytes) + " bytes;\n"
           "  a download served as a web page (Content-Type naming HTML) is refused before it is read.\n";
}

// Also keeps the tallies in range: even if one network takes every draw, its count stays far
// inside an int.
constexpr int kMaxSimulations = 10'000'000;

// What parse fills in. An empty file means none was given, and a simulateCount of 0 means no
// simulation, which is unambiguous because parse accepts only counts from 1.
struct Command {
    std::string file;
    std::string simulateEvent;
    int simulateCount = 0;
    std::optional<std::uint32_t> seed;
    bool isHelp = false;
};

std::string knownEventNames() {
    std::string out;
    for (auto event = static_cast<std::int32_t>(game::AdvertisementEventType::GameStart);
         event <= static_cast<std::int32_t>(game::AdvertisementEventType::GameplayExitDialogue); ++event)
        out += (out.empty() ? "" : ", ") + std::string(game::nameOf(static_cast<game::AdvertisementEventType>(event)));
    return out;
}

std::optional<std::string> parse(const std::vector<std::string>& args, Command& command) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") {
            command.isHelp = true;
            return std::nullopt;
        } else if (a == "--simulate") {
            if (i + 2 >= args.size()) return "--simulate needs an event name and a count";
            command.simulateEvent = args[++i];
            // Every name the game knows maps to an event; any other would simulate nothing at all.
            if (game::AdNameTables::eventType(command.simulateEvent) == game::AdvertisementEventType::Default)
                return "unknown event \"" + command.simulateEvent.substr(0, 40) + "\" for --simulate; the events are " +
                       knownEventNames();
            auto count = game::state::NumberText::parseInt(args[++i]);
            if (!count || *count < 1 || *count > kMaxSimulations)
                return "the count of --simulate must be a whole number from 1 to " +
                       std::to_string(kMaxSimulations);
            command.simulateCount = *count;
        } else if (a == "--seed") {
            if (i + 1 >= args.size()) return "--seed needs a number";
            auto seed = game::state::NumberText::parseInt(args[++i]);
            if (!seed || *seed < 0) return "the seed must be a whole number of 0 or more";
            command.seed = static_cast<std::uint32_t>(*seed);
        } else if (!a.empty() && a[0] == '-') {
            return "unknown option " + a;
        } else if (command.file.empty()) {
            command.file = a;
        } else {
            return "only one document at a time";
        }
    }
    if (command.file.empty()) return "no document given";
    return std::nullopt;
}

std::string joined(const std::vector<AdvertisementType>& types) {
    std::string out;
    for (auto t : types)
        out += (out.empty() ? "" : ", ") + std::string(game::nameOf(t));
    return out;
}

void printModel(const AdSettingsModel& model, std::ostream& out) {
    out << "brand: " << (model.ApplicationBrandNameSTR.empty() ? "(none)" : model.ApplicationBrandNameSTR)
        << '\n';
    out << "ad delay: ";
    if (model.adShowDelay)
        out << *model.adShowDelay << " s\n";
    else
        out << "(the identifiers asset's)\n";

    if (model.AdEvents.empty())
        out << "events (0): the document has no <Advertisement> element, so no event shows an ad\n";
    else
        out << "events (" << model.AdEvents.size() << "):\n";
    for (const auto& event : model.AdEvents) {
        out << "  " << event.RawName << " -> " << game::nameOf(event.DefinedName) << ", skip count "
            << event.SkipCount << ", draw 0.." << event.MaximumPercentage << '\n';
        for (const auto& c : event.Advertisements) {
            out << "    " << std::left << std::setw(11) << game::nameOf(c.Type) << std::right << std::setw(6)
                << c.Percentage << "  [" << c.RandomRangeStart << ", " << c.RandomRangeEnd << ")";
            if (c.RawType != game::nameOf(c.Type)) out << "  (written \"" << c.RawType << "\")";
            out << '\n';
        }
    }
    out << "failure stack" << (model.isFailureStackFromDocument ? "" : " (default)") << ": "
        << joined(model.FailureStack) << '\n';

    if (!model.hasIdentifiersSection) {
        out << "identifiers: none (the identifiers asset's stay)\n";
    } else {
        out << "identifiers:\n";
        for (const auto& id : model.identifiers) {
            out << "  " << id.network << '.' << id.key;
            if (!id.setting.empty()) out << " -> " << id.setting;
            if (id.value.empty())
                out << " (empty: not applied)";
            else if (id.key == "AppSignature")
                out << " = (set, " << id.value.size() << " characters)";
            else
                out << " = " << id.value;
            out << '\n';
        }
    }

    if (!model.hasIconsSection) {
        out << "icons: none (the icon settings stay)\n";
    } else {
        out << "icons: delay ";
        if (model.delayPerIconAd)
            out << *model.delayPerIconAd << " s";
        else
            out << "unchanged";
        if (model.icons) {
            out << ", " << model.icons->size() << " icon(s)\n";
            for (std::size_t i = 0; i < model.icons->size(); ++i)
                out << "  " << i + 1 << ". " << (*model.icons)[i].IconURL << " -> "
                    << (*model.icons)[i].PlayStoreURL << '\n';
        } else {
            out << ", list unchanged\n";
        }
    }

    if (model.update)
        out << "update dialogue: live version " << model.update->LiveVersion << ", skip count "
            << model.update->SkipCount << ", text \"" << model.update->Text << "\"\n";
    else
        out << "update dialogue: not configured\n";
    if (model.information)
        out << "information dialogue: version " << model.information->InformationVersion << ", heading \""
            << model.information->Heading << "\", text \"" << model.information->Text << "\"\n";
    else
        out << "information dialogue: not configured\n";
    if (model.privacy)
        out << "privacy dialogue: link " << model.privacy->PrivacyURL << ", text \"" << model.privacy->Text
            << "\"\n";
    else
        out << "privacy dialogue: not configured\n";
}

void simulate(const AdSettingsModel& model, const Command& command, std::ostream& out) {
    const auto type = game::AdNameTables::eventType(command.simulateEvent);
    // Only the first event of the matching type is used; if the document has none, event stays
    // null and every draw below counts as NONE.
    const game::AdvertisementEvent* event = nullptr;
    for (const auto& e : model.AdEvents)
        if (e.DefinedName == type) {
            event = &e;
            break;
        }

    // A scratch process: preferences in memory only, nothing written anywhere, log discarded.
    engine::EngineConfig config;
    config.inMemoryPrefs = true;
    config.logToStderr = false;
    config.persistentDataDir =
        std::filesystem::temp_directory_path() / ("stuntdrive-adcheck-" + std::to_string(::getpid()));
    config.randomSeed = command.seed;
    // The draws are not handed this engine, yet it has to exist before the first one and outlive
    // the last: they run against its in-memory preferences and its random numbers, which a seed
    // makes repeatable.
    engine::Engine scratch(config);

    // A network enters the map at its first draw, so one that is never chosen gets no line in the
    // output.
    std::map<AdvertisementType, int> shares;
    for (int i = 0; i < command.simulateCount; ++i)
        ++shares[event ? event->GetRandomAdTypeShownThisTime() : AdvertisementType::NONE];

    out << "simulation: " << command.simulateCount << " occurrences of " << game::nameOf(type);
    if (!event)
        out << " (not configured in this document: every occurrence shows nothing)";
    else
        out << " (skip count " << event->SkipCount << ", counters starting at 0)";
    out << '\n';
    for (const auto& [network, count] : shares) {
        // Multiplying by 100.0 first keeps the division in floating point: 2500 of 10000 prints as
        // 25.00%. The count cannot be 0 here, since runAdCheck calls simulate only for a positive
        // one.
        out << "  " << std::left << std::setw(11) << game::nameOf(network) << std::right << std::setw(10)
            << count << "  " << std::fixed << std::setprecision(2) << 100.0 * count / command.simulateCount
            << "%\n";
        out.unsetf(std::ios::fixed);
    }
}

} // namespace

int runAdCheck(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    Command command;
    if (auto error = parse(args, command)) {
        err << "stuntdrive-adcheck: " << *error << '\n' << adCheckUsage();
        return 2;
    }
    if (command.isHelp) {
        out << adCheckUsage();
        return 0;
    }
    std::string text;
    // The same size rule as every source of the game: a larger local, packaged or downloaded
    // copy is never read.
    if (auto error = game::state::StrictXml::readFile(command.file, text)) {
        err << "rejected: " << *error << '\n';
        return 1;
    }
    std::vector<std::string> warnings;
    auto result =
        game::AdSettingsReader::readText(text, [&warnings](engine::LogLevel level, const std::string& line) {
            if (level != engine::LogLevel::Info) warnings.push_back(line);
        });
    for (const auto& w : warnings)
        err << "warning: " << w << '\n';
    if (!result.model) {
        err << "rejected: " << command.file << ": " << result.error << '\n';
        return 1;
    }
    if (result.model->AdEvents.empty())
        err << "warning: " << command.file
            << " has no <Advertisement> element: read as a settings document it configures no event\n";
    out << "accepted: " << command.file << '\n';
    printModel(*result.model, out);
    if (command.simulateCount > 0) simulate(*result.model, command, out);
    return 0;
}

} // namespace app
