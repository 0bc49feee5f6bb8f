/*
 * Turns the interface calls that carry data into entries of one list, so a test can check the
 * order across sinks as well as the content. The test hands this handler to the code under test,
 * lets it run and then asks by sink and name. Lookups scan the list and may return pointers into
 * it, so such a pointer must not be kept across further recording or a clear.
 */
#pragma once
// An analytics handler that keeps every call, in order, with its sink, name and typed parameters.
#include "game/platform/SdkAnalyticsManager.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace hh::testsupport {

// The sink decides which fields are filled: "af" uses the string map, "firebase_ad" only the
// revenue, the others the typed params. The handler builds entries with positional braces, so the
// order of the fields matters.
struct AnalyticsCall {
    std::string sink;   // "event", "set", "set_once", "add", "af", "firebase", "firebase_ad"
    std::string name;
    AppLogic::AnalyticsParams params;
    std::map<std::string, std::string> af;
    double revenue = 0;

    const AppLogic::AnalyticsValue* param(const std::string& key) const {
        // The binding is by reference, so the result points into params itself; with a copy it
        // would dangle. If a key occurs twice, the first one wins.
        for (const auto& [k, v] : params)
            if (k == key) return &v;
        return nullptr;
    }
    std::string text(const std::string& key) const {
        // The string map is asked before the typed params. A missing key gives "<absent>", which
        // keeps it apart from an empty value.
        if (auto it = af.find(key); it != af.end()) return it->second;
        const auto* v = param(key);
        return v ? AppLogic::AnalyticsValueText(*v) : std::string("<absent>");
    }
    bool has(const std::string& key) const { return param(key) || af.count(key); }
};

class RecordingAnalytics final : public AppLogic::ISdkAnalyticsHandler {
public:
    std::vector<AnalyticsCall> calls;

    void Init() override {}
    void AFCustomEvent(const std::string& name, const std::map<std::string, std::string>& data) override {
        calls.push_back({"af", name, {}, data, 0});
    }
    void FirebaseAdEvent(double revenue) override { calls.push_back({"firebase_ad", "", {}, {}, revenue}); }
    void FirebaseCustomEvent(const std::string& id, const AppLogic::AnalyticsParams& p) override {
        calls.push_back({"firebase", id, p, {}, 0});
    }
    void ShuShuUserSetOnce(const AppLogic::AnalyticsParams& p) override { calls.push_back({"set_once", "", p, {}, 0}); }
    void ShuShuUserSet(const AppLogic::AnalyticsParams& p) override { calls.push_back({"set", "", p, {}, 0}); }
    void ShuShuUserAdd(const AppLogic::AnalyticsParams& p) override { calls.push_back({"add", "", p, {}, 0}); }
    void ShuShuEvent(const std::string& id, const AppLogic::AnalyticsParams& p) override {
        calls.push_back({"event", id, p, {}, 0});
    }
    const char* HandlerName() const override { return "RecordingAnalytics"; }

    // "sink:name" of every call ("set" and the other property calls carry their first key as the name).
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        // A nameless "set" whose first key is "level" reads "set:level"; an ad call has neither
        // name nor params and reads "firebase_ad:".
        for (const auto& c : calls)
            out.push_back(c.sink + ":" + (c.name.empty() && !c.params.empty() ? c.params.front().first : c.name));
        return out;
    }
    int count(const std::string& sink, const std::string& name) const {
        int n = 0;
        // Both parts must match exactly. An empty name counts only nameless calls, unlike in last,
        // where it matches any name.
        for (const auto& c : calls) n += c.sink == sink && c.name == name;
        return n;
    }
    const AnalyticsCall* last(const std::string& sink, const std::string& name = {}) const {
        // Walks from the newest call backwards, so the first match is the latest one; null means
        // there was none.
        for (auto it = calls.rbegin(); it != calls.rend(); ++it)
            if (it->sink == sink && (name.empty() || it->name == name)) return &*it;
        return nullptr;
    }
    void clear() { calls.clear(); }
};

} // namespace hh::testsupport
