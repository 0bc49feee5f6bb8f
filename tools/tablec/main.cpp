// tablec: compiles the readable table content (one JSON file per table) into the binary table files.
//
//   tablec --schema <generated/cfg/schema.json> --content <content/tables> --out <data/Resources/Data> [--partial]
//
// Every declared table needs its content file unless --partial is given. Every reference must name a row of
// its table, and every text key (a string field named ...Idt or ...IDT) a localisation row; with --partial only
// where that table's content is there. Errors name the file, the row and the field, and nothing is written
// when any file fails.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <limits>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/config/bytes/ByteWriter.h"

namespace fs = std::filesystem;
// Objects keep the file's key order: a map field is written in the order the content gives it.
using json = nlohmann::ordered_json;

namespace {

// A mistake in the content. Run collects these per file and carries on with the next table, while
// other exceptions leave Run and end the program with status 2.
struct ContentError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Keeps messages short: text over 40 bytes is cut to 37 plus three dots, which makes 40 again.
std::string Describe(const json &v) {
    std::string s = v.dump();
    return s.size() > 40 ? s.substr(0, 37) + "..." : s;
}

// One instance serves the whole run. Keys and references pile up over the CompileTable calls, and
// references can only be checked after the last call, since a row may name a table that is
// compiled later. The schema is held by reference and must outlive the compiler.
class Compiler {
public:
    explicit Compiler(const json &schema) : schema_(schema) {}

    struct Reference {
        std::string table; // target table
        std::string key;   // canonical key text
        std::string where; // file, row and field
    };
    const std::vector<Reference> &references() const { return references_; }
    // Canonical texts of the keys each compiled map table holds.
    const std::map<std::string, std::set<std::string>> &keys() const { return keys_; }

    // Gives the table's bytes as a row count followed by the rows, with nothing between them.
    // Throws ContentError at the first mistake, so a table yields either all its bytes or none.
    std::vector<std::uint8_t> CompileTable(const json &table, const json &content) {
        cfg::ByteWriter w;
        const std::string mode = table["mode"];
        const std::string row = table["row"];
        if (mode == "one") {
            if (!content.is_object())
                throw ContentError("a one-row table holds one JSON object (the row)");
            // A one-row table starts with a count too, in the same form as a table with many rows.
            w.WriteSize(1);
            WriteRow(w, row, content, "row 1");
            return w.take();
        }
        if (!content.is_array())
            throw ContentError("a table holds a JSON array of rows");
        // The count is written as a signed 32-bit number, and this is the largest one.
        if (content.size() > 0x7FFFFFFF)
            throw ContentError("too many rows");
        w.WriteSize(static_cast<std::int32_t>(content.size()));
        std::vector<std::string> keys = table["keys"];
        // One set per key field, so each key has to be unique by itself and not just in
        // combination: two rows with Id 1 fail even if their other keys differ.
        std::vector<std::set<std::string>> seen(keys.size());
        // The entry is made even when there are no rows. A reference into an empty table is then
        // reported as naming no row, not as pointing to a table without content.
        std::set<std::string> &tableKeys = keys_[table["name"].get<std::string>()];
        // References go by the first key alone. A table without keys records none.
        const json *keyType = keys.empty() ? nullptr : &FieldType(row, keys[0]);
        for (std::size_t i = 0; i < content.size(); ++i) {
            const json &r = content[i];
            std::string where = "row " + std::to_string(i + 1);
            // The row has not been checked yet, so its shape is tested before the key is read. The
            // label shows the raw JSON, as in: row 2 (Id "two").
            if (r.is_object() && !keys.empty() && r.contains(keys[0]))
                where += " (" + keys[0] + " " + Describe(r[keys[0]]) + ")";
            // Has to run before the key is read below, because it rejects rows that are not
            // objects and key values of the wrong type.
            WriteRow(w, row, r, where);
            if (keyType)
                tableKeys.insert(Canonical(*keyType, r[keys[0]]));
            for (std::size_t k = 0; k < keys.size(); ++k) {
                if (!seen[k].insert(r[keys[k]].dump()).second)
                    throw ContentError(where + ": field '" + keys[k] + "': duplicate key " + Describe(r[keys[k]]));
            }
        }
        return w.take();
    }

    // Set this before each CompileTable call: the name is copied into every reference noted, and
    // those are reported long after the file is done.
    std::string file; // the content file being compiled, for reference locations

private:
    const json &FieldType(const std::string &cls, const std::string &field) const {
        for (const auto &f : Class(cls)["fields"])
            if (f["name"] == field)
                return f["type"];
        // A logic_error, since the schema is at odds with itself here and no change to the content
        // would help.
        throw std::logic_error(cls + " has no field " + field);
    }

    // Keys compare by value: an enum named or numbered is the same key.
    std::string Canonical(const json &type, const json &v) {
        // If Cash is 1 in the schema, both "Cash" and 1 become the text 1.
        if (type["k"] == "enum")
            return std::to_string(EnumValue(type["n"], v));
        // A string keeps its JSON quotes in this form. Text keys noted in WriteClass use dump as
        // well, so the two sides match.
        return v.dump();
    }

    // Joins the steps with dots, except before an index or map key: "A", "[2]", "B" becomes
    // A[2].B.
    std::string FieldPath() const {
        std::string field;
        for (const auto &p : path_)
            field += (field.empty() || p[0] == '[' ? "" : ".") + p;
        return field;
    }

    // Fields named ...Idt or ...IDT hold text keys: they must name a localisation row.
    static bool IsTextKey(const json &f) {
        const std::string name = f["name"];
        const json &t = f["type"];
        const bool text = t["k"] == "string" || (t["k"] == "opt" && t["e"]["k"] == "string");
        auto ends = [&](const std::string &x) {
            // The length test comes first because the subtraction is unsigned and would wrap for a
            // name shorter than the ending.
            return name.size() >= x.size() && name.compare(name.size() - x.size(), x.size(), x) == 0;
        };
        return text && (ends("Idt") || ends("IDT"));
    }

    // Records what a field points to for the check at the end of Run. Call it after WriteValue has
    // accepted the value, as the value's type is not tested here.
    void NoteReference(const json &f, const json &v) {
        const json &t = f["type"];
        const std::string where = file + ": " + row_ + ": field '" + FieldPath() + "'";
        if (t["k"] == "list") {
            // Every element is a reference of its own, but they share one location, which names
            // the list without an index.
            for (const auto &e : v)
                references_.push_back({f["ref"], Canonical(t["e"], e), where});
        } else if (!v.is_null()) {
            // An optional is unwrapped so that Canonical sees the inner type; otherwise an enum
            // inside it would keep its raw text and match no key. Null points to nothing and is
            // skipped.
            references_.push_back({f["ref"], Canonical(t["k"] == "opt" ? t["e"] : t, v), where});
        }
    }

    const json &Class(const std::string &name) const {
        auto it = schema_["classes"].find(name);
        if (it == schema_["classes"].end())
            throw std::logic_error("schema has no class " + name);
        return *it;
    }

    // Resets the position that error messages are built from, then writes one row and adds its
    // label and field to any ContentError from inside.
    void WriteRow(cfg::ByteWriter &w, const std::string &cls, const json &v, const std::string &where) {
        path_.clear();
        row_ = where;
        try {
            WriteClass(w, cls, v);
        } catch (const ContentError &e) {
            // path_ still holds the steps down to the failing value, because the pops are plain
            // statements that a throw skips. Popping through a guard object would empty the path
            // before this handler runs.
            const std::string field = FieldPath();
            throw ContentError(where + (field.empty() ? "" : ": field '" + field + "'") + ": " + e.what());
        }
    }

    // Writes fields in schema order, whatever order the JSON has. Neither names nor a field count
    // are written, so reader and schema must agree on that order. Nested objects come back here
    // through WriteValue.
    void WriteClass(cfg::ByteWriter &w, const std::string &name, const json &v) {
        if (!v.is_object())
            throw ContentError("a " + name + " is a JSON object, got " + Describe(v));
        const json &c = Class(name);
        std::string cls = name;
        const json *fields = &c["fields"];
        // A family value may be one of several classes. The chosen kind's typeId goes in front of
        // its fields, and from here on the fields are those of the kind, not of the family.
        if (c["cat"] == "family") {
            auto t = v.find("$type");
            if (t == v.end() || !t->is_string())
                throw ContentError("a " + name + " names its kind in \"$type\"");
            const std::string kind = *t;
            bool ok = false;
            // Only kinds listed by this family count; another class of the schema is refused even
            // though it exists.
            for (const auto &k : c["kinds"])
                ok = ok || k == kind;
            if (!ok)
                throw ContentError("\"" + kind + "\" is not a kind of " + name);
            const json &kc = Class(kind);
            w.WriteInt(kc["typeId"].get<std::int32_t>());
            cls = kind;
            fields = &kc["fields"];
        }
        std::set<std::string> known;
        for (const auto &f : *fields)
            known.insert(f["name"].get<std::string>());
        // Runs before any field is written, so a misspelt name is reported as unknown and not as
        // the missing field it was meant to be.
        for (auto it = v.begin(); it != v.end(); ++it) {
            // cls differs from name only after a family kind was chosen. In a plain class "$type"
            // is an unknown field like any other.
            if (it.key() == "$type" && cls != name)
                continue;
            if (!known.count(it.key())) {
                // Pushed just so that the message names the stray key; the throw makes a pop
                // needless.
                path_.push_back(it.key());
                throw ContentError("unknown field of " + cls);
            }
        }
        for (const auto &f : *fields) {
            const std::string fname = f["name"];
            path_.push_back(fname);
            auto it = v.find(fname);
            const json &type = f["type"];
            // An absent field takes its default, else an optional is written as not present, else
            // it is an error. An explicit null is not absent: it goes to WriteValue, which takes
            // it only for an optional.
            if (it == v.end()) {
                if (f.contains("default"))
                    WriteValue(w, type, f["default"]);
                else if (type["k"] == "opt")
                    w.WriteBool(false);
                else
                    throw ContentError("missing field of " + cls);
            } else {
                WriteValue(w, type, *it);
                // Only values given in the content are noted; one filled in from a default does
                // not pass through here.
                if (f.contains("ref"))
                    NoteReference(f, *it);
                // An empty string means no text and is not looked up. The is_string test also
                // skips an optional that is null.
                if (IsTextKey(f) && it->is_string() && !it->get<std::string>().empty())
                    references_.push_back(
                        {"TbLocalization", it->dump(), file + ": " + row_ + ": field '" + FieldPath() + "'"});
            }
            path_.pop_back();
        }
    }

    template <class T> T Integer(const json &v, const char *what) {
        // A number with a fraction part, even 1.0, parses as a float and is refused.
        if (!v.is_number_integer())
            throw ContentError(std::string("expected ") + what + ", got " + Describe(v));
        // The parser stores non-negative numbers as unsigned. Reading one above the signed 64-bit
        // maximum as signed would wrap, so it is compared as unsigned: 5000000000 as an int
        // exceeds 2147483647 and throws.
        if (v.is_number_unsigned()) {
            auto u = v.get<std::uint64_t>();
            if (u > static_cast<std::uint64_t>(std::numeric_limits<T>::max()))
                throw ContentError(std::string(what) + " out of range: " + Describe(v));
            return static_cast<T>(u);
        }
        auto i = v.get<std::int64_t>();
        if (i < std::numeric_limits<T>::min() || i > std::numeric_limits<T>::max())
            throw ContentError(std::string(what) + " out of range: " + Describe(v));
        return static_cast<T>(i);
    }

    // Takes a constant's name or its number. A number is checked for the 32-bit range only, not
    // against the declared constants.
    std::int32_t EnumValue(const std::string &name, const json &v) {
        if (v.is_number_integer())
            return Integer<std::int32_t>(v, "an int");
        if (!v.is_string())
            throw ContentError("expected a " + name + " constant, got " + Describe(v));
        const json &e = schema_["enums"][name];
        auto it = e.find(v.get<std::string>());
        if (it == e.end())
            throw ContentError("\"" + v.get<std::string>() + "\" is not a constant of " + name);
        return it->get<std::int32_t>();
    }

    // A map key arrives as JSON object text: turn it back into the key's own JSON form.
    json KeyValue(const json &type, const std::string &key) {
        const std::string k = type["k"];
        // An enum key stays text and is looked up by name later, so the digits of a constant's
        // number do not work as a map key.
        if (k == "string" || k == "enum")
            return key;
        if (k == "bool") {
            if (key == "true" || key == "false")
                return key == "true";
        } else {
            try {
                std::size_t used = 0;
                long long n = std::stoll(key, &used);
                // stoll stops at the first character it cannot use: for "12x" it reads 12 and used
                // is 2, not 3, so the key is refused. The narrower range of an int is checked
                // later, in Integer.
                if (used == key.size())
                    return n;
            } catch (const std::exception &) {
            }
        }
        // Reached by bad bool text, trailing characters, and whatever stoll threw on, such as no
        // digits or too large a number.
        throw ContentError("map key \"" + key + "\" is not a " + k);
    }

    // Writes one value by its schema kind and calls itself for what optionals, lists and maps
    // contain. No kind is written, so the bytes can only be read with the same schema.
    void WriteValue(cfg::ByteWriter &w, const json &type, const json &v) {
        const std::string k = type["k"];
        if (k == "int") {
            w.WriteInt(Integer<std::int32_t>(v, "an int"));
        } else if (k == "long") {
            w.WriteLong(Integer<std::int64_t>(v, "a long"));
        } else if (k == "float") {
            // Whole numbers are accepted as well, so 1 need not be written as 1.0.
            if (!v.is_number())
                throw ContentError("expected a float, got " + Describe(v));
            w.WriteFloat(v.get<float>());
        } else if (k == "bool") {
            if (!v.is_boolean())
                throw ContentError("expected true or false, got " + Describe(v));
            w.WriteBool(v.get<bool>());
        } else if (k == "string") {
            if (!v.is_string())
                throw ContentError("expected a string, got " + Describe(v));
            w.WriteString(v.get<std::string>());
        } else if (k == "enum") {
            w.WriteInt(EnumValue(type["n"], v));
        } else if (k == "value" || k == "row" || k == "family") {
            WriteClass(w, type["n"], v);
        } else if (k == "opt") {
            // A presence flag comes first, and the value follows only when the flag is true.
            w.WriteBool(!v.is_null());
            if (!v.is_null())
                WriteValue(w, type["e"], v);
        } else if (k == "list") {
            if (!v.is_array())
                throw ContentError("expected a JSON array, got " + Describe(v));
            // The element count goes first, as nothing marks the end of a list.
            w.WriteSize(static_cast<std::int32_t>(v.size()));
            for (std::size_t i = 0; i < v.size(); ++i) {
                path_.push_back("[" + std::to_string(i) + "]");
                WriteValue(w, type["e"], v[i]);
                path_.pop_back();
            }
        } else if (k == "map") {
            if (!v.is_object())
                throw ContentError("expected a JSON object of key: value, got " + Describe(v));
            w.WriteSize(static_cast<std::int32_t>(v.size()));
            for (auto it = v.begin(); it != v.end(); ++it) {
                // The key is on the path before it is converted, so a bad key and a bad value both
                // name their entry, for example [Walk].
                path_.push_back("[" + it.key() + "]");
                WriteValue(w, type["key"], KeyValue(type["key"], it.key()));
                WriteValue(w, type["val"], it.value());
                path_.pop_back();
            }
        } else {
            // An unknown kind is a schema error, so it is not collected per file but ends the run.
            throw std::logic_error("schema type " + k);
        }
    }

    const json &schema_;
    // Steps from the row down to the value being written: field names, and list indexes or map
    // keys in brackets. Every push is matched by a pop unless an error is thrown.
    std::vector<std::string> path_;
    std::string row_;
    std::vector<Reference> references_;
    // Filled by CompileTable for list tables only. A table without an entry counts as having no
    // content when references are checked.
    std::map<std::string, std::set<std::string>> keys_;
};

// JSON with // comments; a key given twice in one object is an error rather than a silent overwrite.
json ParseContent(const fs::path &file) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw ContentError("cannot read");
    std::stringstream text;
    text << in.rdbuf();
    // One set of keys per object still open, innermost last. The same key in an outer and an inner
    // object is therefore fine, as in {"Id": 1, "B": {"Id": 2}}.
    std::vector<std::set<std::string>> open;
    // Holds the first repeated key and is acted on after parsing, so broken JSON is reported ahead
    // of a duplicate.
    std::string duplicate;
    json::parser_callback_t cb = [&](int, json::parse_event_t ev, json &parsed) {
        if (ev == json::parse_event_t::object_start)
            open.emplace_back();
        else if (ev == json::parse_event_t::object_end && !open.empty())
            open.pop_back();
        else if (ev == json::parse_event_t::key && !open.empty() &&
                 !open.back().insert(parsed.get<std::string>()).second && duplicate.empty())
            duplicate = parsed.get<std::string>();
        // Returning false would make the parser drop the value.
        return true;
    };
    json j;
    try {
        // The last two arguments turn on exceptions and let the parser skip comments.
        j = json::parse(text.str(), cb, true, true);
    } catch (const json::parse_error &e) {
        throw ContentError(std::string("not valid JSON: ") + e.what());
    }
    if (!duplicate.empty())
        throw ContentError("key \"" + duplicate + "\" given twice in one object");
    return j;
}

// Works in stages: read the schema, compile every table into memory, check references, then write.
// Returns 1 after listing content errors; bad arguments and file trouble are thrown to main.
int Run(int argc, char **argv) {
    fs::path schemaPath, content, out;
    bool partial = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto next = [&]() -> std::string {
            if (i + 1 >= argc)
                throw std::invalid_argument(a + " needs a value");
            // Moves the loop's own counter, so the value is not read again as an option.
            return argv[++i];
        };
        if (a == "--schema")
            schemaPath = next();
        else if (a == "--content")
            content = next();
        else if (a == "--out")
            out = next();
        else if (a == "--partial")
            partial = true;
        else
            throw std::invalid_argument("unknown argument " + a);
    }
    if (schemaPath.empty() || content.empty() || out.empty())
        throw std::invalid_argument("usage: tablec --schema FILE --content DIR --out DIR [--partial]");
    std::ifstream sin(schemaPath);
    if (!sin)
        throw std::runtime_error("cannot read " + schemaPath.string());
    // The compiler and the declared map both point into this object, so it has to live until the
    // end of the run.
    const json schema = json::parse(sin);
    Compiler compiler(schema);

    std::map<std::string, const json *> declared;
    for (const auto &t : schema["tables"])
        if (t["declared"].get<bool>())
            declared[t["name"]] = &t;
    std::vector<std::string> errors;
    // Finds files that belong to no declared table. Otherwise a misspelt file name would go
    // unnoticed with --partial, which does not report the table it was meant for.
    for (const auto &entry : fs::directory_iterator(content)) {
        if (entry.path().extension() != ".json")
            continue;
        if (!declared.count(entry.path().stem().string()))
            errors.push_back(entry.path().string() + ": no declared table named " + entry.path().stem().string());
    }
    // Finished tables wait here until every check has passed, because a bad reference may only
    // turn up after the last table.
    std::vector<std::pair<fs::path, std::vector<std::uint8_t>>> results;
    for (const auto &t : schema["tables"]) {
        if (!t["declared"].get<bool>())
            continue;
        const fs::path file = content / (t["name"].get<std::string>() + ".json");
        if (!fs::exists(file)) {
            if (!partial)
                errors.push_back(file.string() + ": missing (every declared table needs its content)");
            continue;
        }
        compiler.file = file.string();
        try {
            results.emplace_back(out / (t["file"].get<std::string>() + ".bytes"),
                                 compiler.CompileTable(t, ParseContent(file)));
        } catch (const ContentError &e) {
            // The first mistake ends its own file only, so one run can report a mistake from each
            // of several files.
            errors.push_back(file.string() + ": " + e.what());
        }
    }
    // Content references must name rows: a dangling key would load as a null reference.
    for (const auto &ref : compiler.references()) {
        auto it = compiler.keys().find(ref.table);
        if (it == compiler.keys().end()) {
            // With --partial a reference into a table that has no content cannot be checked and is
            // let through.
            if (!partial)
                errors.push_back(ref.where + ": " + ref.table + " has no content");
        } else if (!it->second.count(ref.key)) {
            errors.push_back(ref.where + ": " + ref.key + " names no row of " + ref.table);
        }
    }
    // Comes before the output folder is created, so a run with content errors does not even leave
    // an empty one.
    if (!errors.empty()) {
        for (const auto &e : errors)
            std::cerr << "tablec: " << e << "\n";
        return 1;
    }
    fs::create_directories(out);
    for (const auto &[path, bytes] : results) {
        // Each file is written under a temporary name and renamed once its stream is closed, so a
        // failed write does not damage the table already there.
        fs::path tmp = path;
        tmp += ".tmp";
        {
            std::ofstream o(tmp, std::ios::binary | std::ios::trunc);
            o.write(reinterpret_cast<const char *>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
            if (!o)
                throw std::runtime_error("cannot write " + tmp.string());
        }
        fs::rename(tmp, path);
    }
    return 0;
}

} // namespace

int main(int argc, char **argv) {
    try {
        return Run(argc, argv);
    } catch (const std::exception &e) {
        // Status 2 marks a run that could not be carried out, such as a bad argument or an
        // unreadable schema, as opposed to 1 for mistakes in the content.
        std::cerr << "tablec: " << e.what() << "\n";
        return 2;
    }
}
