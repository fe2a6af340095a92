#pragma once
// Reading a design file: the game's content (vehicles, levels, the play matrix's drives) kept as
// data under resources/designs/, one XML document per kind, read strictly. docs/DESIGN-FILES.md
// describes the format: a root element naming the kind, records as its child elements, and in
// each record one child element per field whose text is the value ("<mass>1150</mass>",
// "<paint>0.86 0.14 0.1 1</paint>"). A field that is not given keeps the record's starting
// value.
//
// Every problem is one line naming the file and the line in it: a document that is not
// well-formed, an element no field or record has, a field given twice, a value that does not read
// as its type. The reader goes on after a problem, so a file's faults are all listed at once.

#include "engine/render/Color.h"

#include <glm/vec3.hpp>
#include <pugixml.hpp>

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game::state {

/// The fields a record may carry, each with where its value goes.
class DesignFields {
public:
    DesignFields& number(const char* name, float& out);
    DesignFields& number(const char* name, double& out);
    DesignFields& integer(const char* name, int& out);
    DesignFields& flag(const char* name, bool& out);
    DesignFields& text(const char* name, std::string& out);
    /// Three numbers: "x y z".
    DesignFields& vector(const char* name, glm::vec3& out);
    /// Four numbers: "r g b a".
    DesignFields& colour(const char* name, engine::Color& out);
    /// A value of its own form: `read` takes the text and says whether it was one.
    DesignFields& custom(const char* name, const char* form, std::function<bool(std::string_view)> read);

private:
    friend class DesignDocument;
    struct Field {
        std::string name;
        std::string form; // what a value looks like, for the error line ("a number")
        std::function<bool(std::string_view)> read;
    };
    std::vector<Field> m_fields;
};

class DesignDocument {
public:
    /// Parses `text`, the file `fileName`, with the strict reader; its root must be `rootName`.
    DesignDocument(std::string fileName, std::string text, std::string_view rootName);

    /// Whether there is a tree to read (the document parsed and has the right root).
    bool isParsed() const { return static_cast<bool>(m_root); }
    pugi::xml_node root() const { return m_root; }
    /// The root's child elements, each of which must be named in `allowed` (the others are errors).
    std::vector<pugi::xml_node> children(std::initializer_list<std::string_view> allowed);
    /// Reads the record's child elements into `fields`.
    void read(pugi::xml_node record, const DesignFields& fields);
    /// The attribute's value; an error when the element has none.
    std::optional<std::string> requiredAttribute(pugi::xml_node element, const char* name);

    /// Adds "FILE:LINE: what" for the line `at` starts on.
    void fail(pugi::xml_node at, const std::string& what);
    int lineOf(pugi::xml_node node) const;
    const std::string& fileName() const { return m_fileName; }
    const std::vector<std::string>& errors() const { return m_errors; }

    /// One number as the game writes it (decimal, as short as reads back the same).
    static std::optional<float> parseNumber(std::string_view text);
    /// Whitespace-separated numbers, exactly `count` of them.
    static std::optional<std::vector<float>> parseNumbers(std::string_view text, std::size_t count);

private:
    std::string m_fileName;
    std::string m_text;
    pugi::xml_document m_document;
    pugi::xml_node m_root;
    std::vector<std::string> m_errors;
};

} // namespace game::state
