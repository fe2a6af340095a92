#include "SceneOverrides.h"

#include "Component.h"
#include "GameObject.h"
#include "Log.h"
#include "Scene.h"

namespace engine {

namespace {

std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

/// The line without a comment: a '#' outside a quoted text starts one.
std::string_view withoutComment(std::string_view line) {
    bool isQuoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '\\' && isQuoted) ++i;
        else if (line[i] == '"') isQuoted = !isQuoted;
        else if (line[i] == '#' && !isQuoted) return line.substr(0, i);
    }
    return line;
}

} // namespace

std::optional<SceneOverrides> SceneOverrides::parse(std::string_view text, std::string fileName,
                                                    std::vector<std::string>& errors) {
    SceneOverrides out;
    out.m_fileName = std::move(fileName);
    const std::size_t errorsBefore = errors.size();
    int number = 0;
    while (!text.empty()) {
        const auto end = text.find('\n');
        const std::string_view line = trimmed(withoutComment(text.substr(0, end)));
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        ++number;
        if (line.empty()) continue;
        auto fail = [&](const std::string& what) {
            errors.push_back(out.m_fileName + ":" + std::to_string(number) + ": " + what);
        };
        const auto equals = line.find('=');
        if (equals == std::string_view::npos) {
            fail("not a setting (Object/Child.Component.field = value): " + std::string(line));
            continue;
        }
        const std::string_view target = trimmed(line.substr(0, equals));
        const auto fieldDot = target.rfind('.');
        const auto componentDot = fieldDot == std::string_view::npos || fieldDot == 0
                                      ? std::string_view::npos
                                      : target.rfind('.', fieldDot - 1);
        if (componentDot == std::string_view::npos || componentDot == 0 || fieldDot + 1 == target.size() ||
            componentDot + 1 == fieldDot) {
            fail("'" + std::string(target) + "' is not Object/Child.Component.field");
            continue;
        }
        out.m_settings.push_back({number, std::string(target.substr(0, componentDot)),
                                  std::string(target.substr(componentDot + 1, fieldDot - componentDot - 1)),
                                  std::string(target.substr(fieldDot + 1)), std::string(trimmed(line.substr(equals + 1)))});
    }
    if (errors.size() != errorsBefore) return std::nullopt;
    return out;
}

int SceneOverrides::apply(Scene& scene) const {
    int applied = 0;
    for (const Setting& s : m_settings) {
        auto fail = [&](const std::string& what) {
            Debug::logError(m_fileName, ":", s.line, ": ", what, "; ", s.objectPath, ".", s.component, ".", s.field,
                            " keeps its value");
        };
        // The first step of the path, without the index that tells siblings of one name apart.
        const std::string rootName = s.objectPath.substr(0, s.objectPath.find_first_of("/["));
        bool isThisScenes = false;
        for (const GameObject* root : scene.rootObjects()) isThisScenes = isThisScenes || root->name() == rootName;
        if (!isThisScenes) continue; // a setting for another scene
        GameObject* object = propertyObjectAt(scene, s.objectPath);
        if (!object) {
            fail("no object " + s.objectPath + " in the scene '" + scene.name() + "'");
            continue;
        }
        Component* component = nullptr;
        for (const auto& c : object->components())
            if (c->classInfo().name == s.component) component = c.get();
        if (!component) {
            fail(s.objectPath + " has no " + s.component);
            continue;
        }
        const PropertyInfo* property = component->classInfo().properties.find(s.field);
        if (!property) {
            fail(s.component + " lists no field '" + s.field + "'");
        } else if (!property->assign) {
            fail(s.component + "." + s.field + " (kind " + propertyKindName(property->kind) +
                 ") is not set from text");
        } else if (!property->assign(*component, s.value)) {
            if (property->kind == PropertyKind::Reference || property->kind == PropertyKind::ReferenceList)
                fail("'" + s.value + "' names no object in the scene '" + scene.name() +
                     "' that this reference can hold");
            else
                fail("'" + s.value + "' does not read as this field's kind (" + propertyKindName(property->kind) +
                     ")");
        } else {
            ++applied;
        }
    }
    return applied;
}

} // namespace engine
