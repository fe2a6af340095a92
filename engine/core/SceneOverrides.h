#pragma once
// Field values set from text on the objects of a scene once its builder has made them, before
// they wake: a way to tune a scene without a rebuild. One setting per line,
//
//     Object/Child.Component.field = value      # a comment
//
// the object by its path from a root of the scene (a step "Name[i]": the i-th, from 0, of the
// siblings called Name, as --dump-scene writes it), the component by its class name, the field
// by the name its class lists it under (what --dump-scene shows), the value as --dump-scene
// writes it: true/false, a number, a text (quoted or not), a vector "(1, 2, 3)"; a reference as
// the path of its target in the scene ("Object/Child", quoted or not; "none" empties it; a
// reference to a component takes that component of the object), an array of references as
// "[A, B/C, none]". A line is
// applied to every scene that has its root object; in such a scene a path, a component or a
// field that is not there, or a value that does not read, is an error line naming the file and
// line, and the field keeps its value.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Scene;

class SceneOverrides {
public:
    struct Setting {
        int line = 0;
        std::string objectPath; ///< "Object/Child"
        std::string component;
        std::string field;
        std::string value;
    };

    /// The settings of `text`, the file `fileName`; a line that is not a setting is an error
    /// ("FILE:LINE: ...") in `errors`, and nothing is returned when there is any.
    static std::optional<SceneOverrides> parse(std::string_view text, std::string fileName,
                                               std::vector<std::string>& errors);

    /// Sets the fields on the scene's objects; returns how many were set.
    int apply(Scene& scene) const;

    const std::vector<Setting>& settings() const { return m_settings; }

private:
    std::string m_fileName;
    std::vector<Setting> m_settings;
};

} // namespace engine
