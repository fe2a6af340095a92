#include "LevelDesigns.h"

#include "DesignFiles.h"

#include <algorithm>
#include <optional>

namespace game::scenes {

LevelDesignsRead readLevelDesigns(const std::string& fileName, const std::string& text) {
    state::DesignDocument document(fileName, text, "LevelDesigns");
    LevelDesignsRead out;
    if (document.isParsed()) {
        std::vector<LevelDesign> read;
        for (pugi::xml_node record : document.children({"Level"})) {
            LevelDesign d;
            d.title = document.requiredAttribute(record, "title").value_or("");
            // The time limit is given in seconds; the countdown counts sixtieths.
            std::optional<float> seconds;
            state::DesignFields fields;
            fields.number("runUp", d.runUp)
                .number("gap", d.gap)
                .number("targetStart", d.targetStart)
                .number("targetLength", d.targetLength)
                .number("targetWidth", d.targetWidth)
                .number("finishBeyondTarget", d.finishBeyondTarget)
                .number("runOutClimb", d.runOutClimb)
                .integer("obstacles", d.obstacles)
                .integer("slidingBarriers", d.slidingBarriers)
                .integer("coins", d.coins)
                .custom("seconds", "a number", [&seconds](std::string_view value) {
                    seconds = state::DesignDocument::parseNumber(value);
                    return seconds.has_value();
                })
                .colour("groundColor", d.groundColor)
                .colour("waterColor", d.waterColor)
                .integer("trees", d.trees);
            document.read(record, fields);
            if (seconds) d.levelTime = *seconds * 60.0f;
            read.push_back(std::move(d));
        }
        keepRecords(document, read, out.records, "levels", "the game has");
    }
    out.errors = document.errors();
    return out;
}

const std::array<LevelDesign, kLevelCount>& levelDesigns() {
    return engine::Engine::current().cached([] { return loadDesignFile("Levels", readLevelDesigns).records; });
}

} // namespace game::scenes
