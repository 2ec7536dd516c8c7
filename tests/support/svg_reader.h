#pragma once
// Reads an SVG picture back for the tests: its elements with their attributes and the groups
// they lie in, and whether the tags nest properly.
#include <map>
#include <string>
#include <vector>

namespace trelin::test {

struct SvgElement {
  std::string name;
  std::map<std::string, std::string> attributes;
  std::vector<std::string> groups;  // the id or class of every enclosing <g>, outermost first
  std::string text;                 // the text up to the next tag
  bool InGroup(const std::string& group) const {
    for (const auto& g : groups)
      if (g == group) return true;
    return false;
  }
  double Number(const std::string& attribute) const {
    auto it = attributes.find(attribute);
    return it == attributes.end() ? 0 : std::stod(it->second);
  }
};

struct SvgDocument {
  std::vector<SvgElement> elements;  // in document order, closing tags left out
  bool wellFormed = true;            // every tag closed in order, one root <svg>
  std::vector<const SvgElement*> Named(const std::string& name) const {
    std::vector<const SvgElement*> found;
    for (const auto& e : elements)
      if (e.name == name) found.push_back(&e);
    return found;
  }
};

inline std::map<std::string, std::string> SvgAttributes(const std::string& tag) {
  std::map<std::string, std::string> attributes;
  std::size_t at = tag.find_first_of(" \n");
  while (at != std::string::npos) {
    const std::size_t eq = tag.find('=', at);
    if (eq == std::string::npos) break;
    const std::size_t open = tag.find('"', eq), close = tag.find('"', open + 1);
    if (open == std::string::npos || close == std::string::npos) break;
    std::string key = tag.substr(at, eq - at);
    key.erase(0, key.find_first_not_of(" \n"));
    attributes[key] = tag.substr(open + 1, close - open - 1);
    at = close + 1;
  }
  return attributes;
}

inline SvgDocument ReadSvg(const std::string& text) {
  SvgDocument doc;
  std::vector<std::string> open, groups;
  int roots = 0;
  for (std::size_t at = text.find('<'); at != std::string::npos; at = text.find('<', at + 1)) {
    const std::size_t end = text.find('>', at);
    if (end == std::string::npos) return doc.wellFormed = false, doc;
    const std::string tag = text.substr(at + 1, end - at - 1);
    if (tag.empty() || tag[0] == '?' || tag[0] == '!') continue;
    if (tag[0] == '/') {
      const std::string name = tag.substr(1);
      if (open.empty() || open.back() != name) doc.wellFormed = false;
      if (!open.empty()) open.pop_back();
      if (name == "g" && !groups.empty()) groups.pop_back();
      continue;
    }
    const bool selfClosing = tag.back() == '/';
    SvgElement e;
    e.name = tag.substr(0, tag.find_first_of(" \n/"));
    e.attributes = SvgAttributes(selfClosing ? tag.substr(0, tag.size() - 1) : tag);
    e.groups = groups;
    const std::size_t next = text.find('<', end);
    e.text = text.substr(end + 1, next == std::string::npos ? 0 : next - end - 1);
    if (open.empty() && ++roots > 1) doc.wellFormed = false;
    if (!selfClosing) {
      open.push_back(e.name);
      if (e.name == "g")
        groups.push_back(e.attributes.count("id") ? e.attributes["id"] : e.attributes["class"]);
    }
    doc.elements.push_back(std::move(e));
  }
  if (!open.empty() || roots != 1) doc.wellFormed = false;
  return doc;
}

}  // namespace trelin::test
