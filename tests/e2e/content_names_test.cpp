// Every name the engine's code gives the content exists in the sample's scripts: a sound the
// code plays by name, a music slot, a minigame identifier of the factory, a text key. A missing
// sound is silence, an unknown identifier the placeholder picture and a missing text an empty
// bubble, label or hint, so a wrong name would go unnoticed. The names are read from the sources
// (string literals in the calls that play sounds or fetch texts and in the rows of tables with
// a "sound" field, the "..._slot" literals of the sound layer, the rows of the minigame factory
// with their tracks, the minigames' text keys), not from a list kept by hand.
#include <gtest/gtest.h>
#include <iconv.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/cp1251.h"
#include "support/temp_dir.h"

namespace code_names {

namespace fs = std::filesystem;

std::string fileText(const fs::path& p) { return readFile(p.string()); }

std::string lower(std::string s) {
  for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// The text in another encoding; the text itself when it does not convert.
std::string convert(const std::string& text, const char* from, const char* to) {
  iconv_t cd = iconv_open(to, from);
  if (cd == (iconv_t)-1) return text;
  std::string out(text.size() * 3 + 1, '\0');  // a 1251 byte is at most three UTF-8 bytes
  char* in = const_cast<char*>(text.data());
  char* o = out.data();
  size_t il = text.size(), ol = out.size();
  size_t r = iconv(cd, &in, &il, &o, &ol);
  iconv_close(cd);
  if (r == size_t(-1)) return text;
  out.resize(out.size() - ol);
  return out;
}

// Sources spell identifiers in UTF-8 inside CP1251("..."); the data holds the 1251 bytes.
std::string toCp1251(const std::string& utf8) { return convert(utf8, "UTF-8", "CP1251"); }
// The 1251 bytes of an identifier, readable in a message.
std::string toUtf8(const std::string& cp1251) { return convert(cp1251, "CP1251", "UTF-8"); }

// name -> the first source file that names it.
using Names = std::map<std::string, std::string>;

bool identChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// The end of the string literal that opens at text[at] (the closing quote).
size_t literalEnd(const std::string& text, size_t at) {
  size_t j = at + 1;
  while (j < text.size() && text[j] != '"') j += text[j] == '\\' ? 2 : 1;
  return j;
}

// The string literals of the first argument of every call of the function.
void calledWith(const std::string& text, const std::string& file, const std::string& function, Names* out) {
  for (size_t at = text.find(function); at != std::string::npos; at = text.find(function, at + 1)) {
    size_t i = at + function.size();
    if ((at > 0 && identChar(text[at - 1])) || (i < text.size() && identChar(text[i]))) continue;
    while (i < text.size() && text[i] == ' ') ++i;
    if (i >= text.size() || text[i] != '(') continue;
    int depth = 0;
    for (++i; i < text.size(); ++i) {
      char c = text[i];
      if (c == '"') {
        size_t j = literalEnd(text, i);
        std::string lit = text.substr(i + 1, j - i - 1);
        if (!lit.empty() && lit.find('%') == std::string::npos) out->emplace(lit, file);  // not a format
        i = j;
      } else if (c == '(' || c == '[' || c == '{') {
        ++depth;
      } else if (c == ')' || c == ']' || c == '}') {
        if (depth-- == 0) break;
      } else if (c == ',' && depth == 0) {
        break;
      }
    }
  }
}

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find_first_of("\r\n", pos);
    if (end == std::string::npos) end = text.size();
    out.push_back(text.substr(pos, end - pos));
    pos = end + 1;
  }
  return out;
}

// The section names of an ini text, lower case.
std::set<std::string> sections(const std::string& text) {
  std::set<std::string> out;
  for (const std::string& line : lines(text)) {
    size_t a = line.find_first_not_of(" \t");
    if (a == std::string::npos || line[a] != '[') continue;
    size_t b = line.find(']', a);
    if (b != std::string::npos && b > a + 1) out.insert(lower(line.substr(a + 1, b - a - 1)));
  }
  return out;
}

// The literals that look like music slot names ("menu_slot").
void slotLiterals(const std::string& text, const std::string& file, Names* out) {
  for (size_t at = text.find('"'); at != std::string::npos; at = text.find('"', at + 1)) {
    if (at > 0 && text[at - 1] == '\'') continue;  // the character '"'
    size_t end = literalEnd(text, at);
    std::string lit = text.substr(at + 1, end - at - 1);
    bool plain = lit.size() > 5 && lit.compare(lit.size() - 5, 5, "_slot") == 0;
    for (char c : lit) plain = plain && (std::islower(static_cast<unsigned char>(c)) || std::isdigit(static_cast<unsigned char>(c)) || c == '_');
    if (plain) out->emplace(lit, file);
    at = end;
  }
}

// The elements of a brace list at top level, from the opening brace at text[at]; *end gets
// the closing brace.
std::vector<std::string> braceElements(const std::string& text, size_t at, size_t* end) {
  std::vector<std::string> out(1);
  int depth = 0;
  size_t i = at + 1;
  for (; i < text.size(); ++i) {
    char c = text[i];
    if (c == '"') {
      size_t j = literalEnd(text, i);
      out.back() += text.substr(i, j - i + 1);
      i = j;
      continue;
    }
    if (c == '{' || c == '(' || c == '[') ++depth;
    if ((c == '}' || c == ')' || c == ']') && depth-- == 0) break;
    if (c == ',' && depth == 0) out.emplace_back();
    else out.back() += c;
  }
  if (end) *end = i;
  if (!out.empty() && out.back().find_first_not_of(" \n") == std::string::npos) out.pop_back();  // a trailing comma
  return out;
}

// Tables of rows whose struct has a field "const char* sound;" (the level's ambient sounds, a
// minigame's parts with the sound each plays): the literal of that field in every row.
void soundTables(const std::string& text, const std::string& file, Names* out) {
  const std::string field = "const char* sound;";
  for (size_t at = text.find(field); at != std::string::npos; at = text.find(field, at + 1)) {
    size_t open = text.rfind("struct ", at);
    size_t brace = open == std::string::npos ? open : text.find('{', open);
    if (brace == std::string::npos || brace > at) continue;
    std::string type = text.substr(open + 7, brace - open - 7);
    type = type.substr(0, type.find_first_of(" \n"));
    // The field's place among the struct's members ("int a, b;" declares two).
    int index = 0;
    for (size_t i = brace + 1; i < at; ++i) {
      if (text.compare(i, 2, "//") == 0) i = std::min(text.find('\n', i), at);  // a comment
      else index += text[i] == ';' || text[i] == ',';
    }
    for (size_t t = text.find(type + " ", at); t != std::string::npos; t = text.find(type + " ", t + 1)) {
      size_t eq = text.find_first_of(";=", t);
      if (eq == std::string::npos || text[eq] != '=' || text.find('[', t) > eq) continue;  // not an array
      size_t list = text.find_first_not_of(" \n", eq + 1);
      if (list == std::string::npos || text[list] != '{') continue;
      size_t end = 0;
      for (const std::string& row : braceElements(text, list, &end)) {
        size_t rowOpen = row.find('{');
        if (rowOpen == std::string::npos) continue;
        std::vector<std::string> cells = braceElements(row, rowOpen, nullptr);
        if (index >= int(cells.size())) continue;
        const std::string& cell = cells[size_t(index)];
        size_t q = cell.find('"');
        if (q != std::string::npos) out->emplace(cell.substr(q + 1, literalEnd(cell, q) - q - 1), file);
      }
      t = end;
    }
  }
}

// The text between the first and last character that is not a blank or line end.
std::string trimmed(const std::string& s) {
  const size_t a = s.find_first_not_of(" \n\r\t");
  if (a == std::string::npos) return "";
  return s.substr(a, s.find_last_not_of(" \n\r\t") - a + 1);
}

// The cell is one whole string literal, whose text goes to *lit.
bool wholeLiteral(const std::string& cell, std::string* lit) {
  if (cell.size() < 2 || cell[0] != '"' || literalEnd(cell, 0) != cell.size() - 1) return false;
  *lit = cell.substr(1, cell.size() - 2);
  return true;
}

// The rows of the minigame factory: every element of a MinigameFactoryEntry list, written
// {CP1251("identifier"), minigameConstruct<Class>, "track" or nullptr, music type, no-track}
// (blanks and line ends between the cells are free). The identifier goes to *minigames (as
// 1251 bytes), the track to *sounds: it is the sound the minigame plays while it is open. A row
// written any other way, and a minigameConstruct<...> outside these lists that is not a hook
// assignment ("= minigameConstruct<"), goes to *unread, so no row passes unchecked.
void factoryRows(const std::string& text, const std::string& file, Names* minigames, Names* sounds,
                 std::vector<std::string>* unread) {
  const std::string type = "MinigameFactoryEntry", construct = "minigameConstruct<";
  std::vector<std::pair<size_t, size_t>> lists;  // the spans of the lists read
  for (size_t at = text.find(type); at != std::string::npos; at = text.find(type, at + 1)) {
    if (at > 0 && identChar(text[at - 1])) continue;
    const size_t eq = text.find_first_of(";={()", at + type.size());
    if (eq == std::string::npos || text[eq] != '=') continue;  // not a declaration with a value
    const size_t list = text.find_first_not_of(" \n", eq + 1);
    if (list == std::string::npos || text[list] != '{') continue;
    size_t end = 0;
    std::vector<std::string> rows = braceElements(text, list, &end);
    if (text.find('[', at) > eq) rows = {text.substr(list, end - list + 1)};  // one entry, not an array
    lists.emplace_back(list, end);
    for (const std::string& element : rows) {
      const std::string row = trimmed(element);
      std::vector<std::string> cells;
      if (!row.empty() && row[0] == '{') cells = braceElements(row, 0, nullptr);
      for (std::string& c : cells) c = trimmed(c);
      std::string id, track;
      const std::string& c0 = cells.empty() ? row : cells[0];
      const bool idRead = cells.size() == 5 && row.back() == '}' && c0.compare(0, 7, "CP1251(") == 0 &&
                          c0.back() == ')' && wholeLiteral(c0.substr(7, c0.size() - 8), &id);
      const bool read = idRead && cells[1].compare(0, construct.size(), construct) == 0 && cells[1].back() == '>' &&
                        (cells[2] == "nullptr" || wholeLiteral(cells[2], &track));
      if (!read) {
        unread->push_back(file + ": " + row);
        continue;
      }
      minigames->emplace(toCp1251(id), file);
      if (!track.empty()) sounds->emplace(track, file);
    }
  }
  for (size_t at = text.find(construct); at != std::string::npos; at = text.find(construct, at + 1)) {
    bool inList = false;
    for (const auto& [from, to] : lists) inList = inList || (at > from && at < to);
    const size_t before = text.find_last_not_of(" \n", at - 1);
    if (inList || (before != std::string::npos && text[before] == '=')) continue;
    unread->push_back(file + ": " + text.substr(at, text.find('\n', at) - at));
  }
}

// The minigames' text keys: every literal "LEVELnn..." or "CHANGE_MINIGAME..." names a text of
// the text catalogue. A key with a number format is expanded over the numbers the code fills
// in; a format this check does not know is kept as it is, so it shows as missing.
void minigameTextKeys(const std::string& text, const std::string& file, Names* out) {
  for (size_t at = text.find('"'); at != std::string::npos; at = text.find('"', at + 1)) {
    if (at > 0 && text[at - 1] == '\'') continue;  // the character '"'
    const size_t end = literalEnd(text, at);
    const std::string lit = text.substr(at + 1, end - at - 1);
    at = end;
    const bool level = lit.size() > 6 && lit.compare(0, 5, "LEVEL") == 0 && std::isdigit(static_cast<unsigned char>(lit[5]));
    if (!level && lit.compare(0, 15, "CHANGE_MINIGAME") != 0) continue;
    bool plain = true;
    for (char c : lit) plain = plain && (identChar(c) || c == '%' || c == '.');
    if (!plain) continue;
    const size_t format = lit.find('%');
    if (format == std::string::npos) {
      out->emplace(lit, file);
      continue;
    }
    // "..._RESULT_%i_5": pairs found 0 to 5; "..._Text%02i": the police exam's 8 words.
    const size_t spec = lit.find_first_of("id", format);
    int from = 0, to = -1;
    if (lit.compare(format, std::string::npos, "%i_5") == 0) from = 0, to = 5;
    if (lit.compare(format, std::string::npos, "%02i") == 0 && lit.find("_Text%") != std::string::npos) from = 1, to = 8;
    if (to < 0 || spec == std::string::npos) {
      out->emplace(lit, file);
      continue;
    }
    for (int n = from; n <= to; ++n) {
      std::string number = std::to_string(n);
      if (lit[spec - 1] == '2' && number.size() < 2) number = "0" + number;
      out->emplace(lit.substr(0, format) + number + lit.substr(spec + 1), file);
    }
  }
}

// The keys of the ini section (as written, case kept) whose text is not empty.
std::set<std::string> keysWithText(const std::string& text, const std::string& section) {
  std::set<std::string> out;
  bool inside = false;
  for (const std::string& line : lines(text)) {
    if (!line.empty() && line[0] == '[') {
      inside = lower(line) == "[" + lower(section) + "]";
      continue;
    }
    const size_t eq = line.find('=');
    if (inside && eq != std::string::npos && eq + 1 < line.size()) out.insert(line.substr(0, eq));
  }
  return out;
}

struct Sources {
  Names sounds, slots, minigames, texts;
  std::vector<std::string> unreadRows;  // factory rows the reader cannot read
};

Sources readSources(const fs::path& src) {
  Sources s;
  const char* soundCalls[] = {"sndPlaySound", "sndFindByName", "PlaySound",   "PlaySoundPos", "PlaySoundAt",   "mgPlaySound",
                              "mgPlaySoundPos", "StartSound",  "StartSoundPos", "playSound",  "playSoundNoPan"};
  for (const auto& e : fs::recursive_directory_iterator(src)) {
    const std::string ext = e.path().extension().string();
    if (!e.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
    const std::string text = fileText(e.path());
    const std::string file = fs::relative(e.path(), src).string();
    for (const char* f : soundCalls) calledWith(text, file, f, &s.sounds);
    soundTables(text, file, &s.sounds);
    for (const char* f : {"GetTextByName", "FindTextIndex", "mgShowText"}) calledWith(text, file, f, &s.texts);
    minigameTextKeys(text, file, &s.texts);
    // The music manager's table names the music slots; other layers ask for music by type.
    if (file.compare(0, 6, "sound/") == 0) slotLiterals(text, file, &s.slots);
    factoryRows(text, file, &s.minigames, &s.sounds, &s.unreadRows);
  }
  return s;
}

TEST(SampleContent, EveryNameTheCodeGivesExistsInTheScripts) {
  const char* source = std::getenv("GAME_TEST_SOURCE_DIR");
  const char* sample = std::getenv("GAME_SAMPLE_DIR");
  ASSERT_TRUE(source && source[0] && sample && sample[0]);
  const fs::path data = fs::path(sample) / "data";
  ASSERT_TRUE(fs::exists(data / "test.tsf")) << "the sample game is not generated";
  const Sources code = readSources(fs::path(source) / "src");
  // Enough of each kind that a reader gone blind would be seen.
  ASSERT_GT(code.sounds.size(), 50u);
  ASSERT_GT(code.slots.size(), 5u);
  ASSERT_GT(code.minigames.size(), 40u);
  ASSERT_GT(code.texts.size(), 150u);
  std::string unread;
  for (const std::string& row : code.unreadRows) unread += "\n  " + row;
  EXPECT_TRUE(unread.empty()) << "factory rows the check cannot read (write them as the others are):" << unread;

  const std::set<std::string> music = sections(fileText(data / "music.ini"));
  std::set<std::string> sounds = sections(fileText(data / "sound.ini"));
  sounds.insert(music.begin(), music.end());
  // Minigames are named by the gallery's list and by the story's design file (as strings with
  // a 32-bit length before them, which may count a closing zero).
  std::set<std::string> gallery;
  for (const std::string& line : lines(fileText(data / "puzzles_list.ini")))
    if (line.compare(0, 5, "name=") == 0) gallery.insert(line.substr(5));
  const std::string design = fileText(data / "test.tsf");
  auto inDesign = [&design](const std::string& name) {
    for (size_t n : {name.size(), name.size() + 1}) {
      std::string key = {char(n & 0xFF), char(n >> 8 & 0xFF), char(n >> 16 & 0xFF), char(n >> 24 & 0xFF)};
      key += name;
      if (n > name.size()) key += '\0';
      if (design.find(key) != std::string::npos) return true;
    }
    return false;
  };
  // Identifiers the sample's story and gallery never open: the developers' test game and the
  // four-stage portrait puzzle of a later chapter.
  const std::set<std::string> notInSample = {CP1251("ТестоваяИгра"), CP1251("Фоторобот1")};

  // A text key of the code is found through the text catalogue: its name is a row of
  // text_list.csv and its text is in translation.ini's [GlobalText] (which a few minigames read
  // directly).
  std::set<std::string> catalogue;
  for (const std::string& line : lines(fileText(data / "text_list.csv"))) catalogue.insert(line);
  const std::set<std::string> texts = keysWithText(fileText(data / "translation.ini"), "GlobalText");

  std::string missing;
  for (const auto& [name, file] : code.texts)
    if (!catalogue.count(name) || !texts.count(name)) missing += "\n  text " + name + " (" + file + ")";
  for (const auto& [name, file] : code.sounds)
    if (!sounds.count(lower(name))) missing += "\n  sound " + name + " (" + file + ")";
  for (const auto& [name, file] : code.slots)
    if (!music.count(lower(name))) missing += "\n  music slot " + name + " (" + file + ")";
  for (const auto& [name, file] : code.minigames)
    if (!notInSample.count(name) && !gallery.count(name) && !inDesign(name))
      missing += "\n  minigame " + toUtf8(name) + " (" + file + ")";
  EXPECT_TRUE(missing.empty()) << "names the sample's scripts lack:" << missing;
}

// The table reader on its own: the names check passes unseen when it reads nothing.
TEST(SampleContent, SoundTablesGiveTheSoundOfEveryRow) {
  const struct {
    const char* source;
    const char* sounds;  // the names found, each followed by a space
  } cases[] = {
      {"struct R {\n  int x, y, snap;\n  const char* sound;\n};\nconst R k[2] = {{1, 2, 3, \"a\"}, {4, 5, 6, \"b\"},};",
       "a b "},
      {"struct R { const char* sound; int n; };\nconst R k[] = {{\"first\", 1}};", "first "},
      {"struct R {\n  int a;  // b, c; d\n  const char* sound;\n};\nconst R k[] = {{1, \"x,y\"}, {2, nullptr}};",
       "x,y "},
      {"struct R { Point p; const char* sound; };\nconst R k[] = {{{1, 2}, \"p\"}, {Point(3, 4), \"q\"}};", "p q "},
      {"struct R { const char* sound; };\nR one = {\"single\"};\nconst R k[] = {{\"row\"}};", "row "},
  };
  for (const auto& c : cases) {
    Names found;
    soundTables(c.source, "f.cpp", &found);
    std::string names;
    for (const auto& [name, file] : found) names += name + " ";
    EXPECT_EQ(names, c.sounds) << c.source;
  }
}

// The factory reader on its own: a row it cannot read is named, never skipped.
TEST(SampleContent, FactoryRowsAreReadOrNamed) {
  auto list = [](const std::string& rows) {
    return "static const MinigameFactoryEntry rows[] = {\n      " + rows + "\n};\n";
  };
  const struct {
    std::string source;
    const char* ids;     // the identifiers read, each followed by a space
    const char* tracks;  // the tracks read, each followed by a space
    const char* unread;  // how the one row named as unread starts ("": none)
  } cases[] = {
      {list("{CP1251(\"Fish\"), minigameConstruct<CFish>, nullptr, -1, 0},\n"
            "{CP1251(\"Ship\"), minigameConstruct<CShip>, \"ambient_river\", MUSIC_INGAME, 0},"),
       "Fish Ship ", "ambient_river ", ""},
      // Blanks and line ends between the cells are read; the hooks' assignments are no rows.
      {list("{CP1251(\"Wrapped\"),\n       minigameConstruct<CWrapped>,  \"wrapped\", -1, 0}") +
           "g_CreateFakeMinigame = minigameConstruct<CFake>;\n",
       "Wrapped ", "wrapped ", ""},
      {list("{\"Plain\", minigameConstruct<CPlain>, nullptr, -1, 0}"), "", "", "{\"Plain\""},
      {list("{CP1251( \"Spaced\" ), minigameConstruct<CSpaced>, nullptr, -1, 0}"), "", "", "{CP1251( \"Spaced\""},
      {list("{CP1251(\"Named\"), minigameConstruct<CNamed>, kTrack, -1, 0}"), "", "", "{CP1251(\"Named\")"},
      {list("{CP1251(\"Maker\"), makeMaker, nullptr, -1, 0}"), "", "", "{CP1251(\"Maker\")"},
      {list("{CP1251(\"Short\"), minigameConstruct<CShort>, nullptr}"), "", "", "{CP1251(\"Short\")"},
      {list("ROW(Macro, CMacro)"), "", "", "ROW(Macro"},
      // A good row does not hide a bad one beside it.
      {list("{CP1251(\"Good\"), minigameConstruct<CGood>, nullptr, -1, 0},\n"
            "{\"Bad\", minigameConstruct<CBad>, nullptr, -1, 0}"),
       "Good ", "", "{\"Bad\""},
      // A row in a list of another type.
      {"const auto rows[] = {Row{\"Loose\", minigameConstruct<CLoose>, nullptr, -1, 0}};\n", "", "",
       "minigameConstruct<CLoose>"},
  };
  for (const auto& c : cases) {
    Names minigames, sounds;
    std::vector<std::string> unread;
    factoryRows(c.source, "f.cpp", &minigames, &sounds, &unread);
    std::string ids, tracks;
    for (const auto& [id, file] : minigames) ids += id + " ";
    for (const auto& [track, file] : sounds) tracks += track + " ";
    EXPECT_EQ(ids, c.ids) << c.source;
    EXPECT_EQ(tracks, c.tracks) << c.source;
    if (std::string(c.unread).empty()) {
      EXPECT_TRUE(unread.empty()) << c.source;
    } else {
      ASSERT_EQ(unread.size(), 1u) << c.source;
      const std::string start = std::string("f.cpp: ") + c.unread;
      EXPECT_EQ(unread[0].compare(0, start.size(), start), 0) << unread[0];
    }
  }
}

TEST(SampleContent, IdentifiersInMessagesAreReadable) {
  const struct {
    const char* cp1251;
    const char* utf8;
  } cases[] = {
      {CP1251("Фоторобот1"), "Фоторобот1"},
      {CP1251("ТестоваяИгра"), "ТестоваяИгра"},
      {CP1251("№ ёЁ"), "№ ёЁ"},  // bytes outside the Cyrillic letters' block
      {"Level01", "Level01"},
  };
  for (const auto& c : cases) EXPECT_EQ(toUtf8(c.cp1251), c.utf8);
}

}  // namespace code_names
