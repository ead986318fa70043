/*
 * Builds sounds from INI scripts and hands out instances of them for playback. Each script section
 * other than [main] becomes one registered sound of one or more voices; a key missing from a
 * section falls back to the same key in [main]. The voice settings read here are applied by
 * sndOpenVoice. sndLoad registers an unknown wav or ogg file on its first request and makes
 * instances from it on later requests; the play helpers mark those instances for release by
 * sndCollect once they end. Every entry point takes the shared sound lock.
 */
#include <cstring>
#include <string>
#include <vector>

#include "host/host_sys.h"
#include "platform/ini.h"
#include "platform/strings.h"
#include "sound/snd.h"
#include "sound/snd_internal.h"

namespace {

// Script keys: the section's value, else the same key in [main], else the default.
std::string scriptString(const char* ini, const char* section, const char* key, const char* def) {
  // The [main] value is looked up first and becomes the section's default, so a key set only in
  // [main] still wins over def.
  std::string fallback = iniGetString(ini, "main", key, def);
  const char* value = iniGetString(ini, section, key, fallback.c_str());
  return value ? value : "";
}

int scriptInt(const char* ini, const char* section, const char* key, int def) {
  return iniGetInt(ini, section, key, iniGetInt(ini, "main", key, def));
}

float scriptFloat(const char* ini, const char* section, const char* key, float def) {
  return iniGetFloat(ini, section, key, iniGetFloat(ini, "main", key, def));
}

void readFlags(const char* ini, const char* section, SndSound* s) {
  // Only the two low bits of "mode" select the group; "loop" and "once" are tested on bit 0 only.
  s->SetGroup(scriptInt(ini, section, "mode", 0) & 3);
  if (scriptInt(ini, section, "loop", 0) & 1) s->flags |= SND_F_LOOP;
  if (scriptInt(ini, section, "once", 0) & 1) s->flags |= SND_F_ONCE;
  strCopyN(s->name, section, sizeof s->name);
}

bool hasExtension(const char* name, const char* ext) {
  const char* dot = std::strrchr(name, '.');
  return dot && StrCmpNoCase(dot + 1, ext) == 0;
}

// A value above 1 becomes 1, with a warning naming the field.
void limitToOne(float& value, const char* ini, const char* section, const char* field) {
  // Written as a negated comparison, so a NaN value is left as it is and raises no warning.
  if (!(value > 1.0f)) return;
  value = 1.0f;
  dbgPrintf("Warning: Script %s sound %s: %s>1\n", ini, section, field);
  char text[64];
  strFormat(text, sizeof text, "Sounds script: %s>1", field);
  hostMessageBox(text, "Warning", HOST_MB_OK);
}

}  // namespace

void sndLoadScript(const char* ini, const char* section, SndSound* s, const char* file) {
  if (!s) return;
  SndLock lock(sndMutex());
  SndVoice& v = s->Voice();
  // An explicit file, as passed for each numbered voice, takes the place of the section's "name"
  // key.
  std::string name = file ? std::string(file) : scriptString(ini, section, "name", "");
  strCopyN(v.file, name.c_str(), sizeof v.file);
  v.pan = scriptFloat(ini, section, "pan", 0.0f);
  limitToOne(v.pan, ini, section, "pan");
  v.maxVolume = scriptFloat(ini, section, "maxvolume", 0.0f);
  limitToOne(v.maxVolume, ini, section, "maxVolume");
  v.minVolume = scriptFloat(ini, section, "minvolume", 0.0f);
  v.maxFreq = scriptFloat(ini, section, "maxfrq", 0.0f);
  v.minFreq = scriptFloat(ini, section, "minfrq", 0.0f);
  // A maxfrq of zero (or absent) sets both frequency bounds to 1, whatever minfrq said.
  if (v.maxFreq == 0.0f) {
    v.maxFreq = 1.0f;
    v.minFreq = 1.0f;
  }
  int r = scriptInt(ini, section, "r", 0);
  // The radius is stored squared; for example r=30 gives 900.
  v.radius2 = r * r;
  sndOpenVoice(s, &v);
}

void sndLoadScriptFile(const char* ini) {
  if (!ini) return;
  // The section names arrive as consecutive zero-terminated strings, and the loop ends at the
  // first empty one, which the zero-filled buffer supplies.
  std::vector<char> names(32768, 0);
  iniGetSectionNames(ini, names.data(), int(names.size()));
  for (const char* section = names.data(); *section; section += std::strlen(section) + 1) {
    if (StrCmpNoCase(section, "main") == 0) continue;
    // Locked per sound, so the sound thread can refill between the files of a long script.
    SndLock lock(sndMutex());
    auto* s = new SndSound();
    s->SetVoiceCount(1);
    sndRegister(s);
    readFlags(ini, section, s);
    // A section with a plain "name" gets one voice, and its voice index is never randomised.
    if (!scriptString(ini, section, "name", "").empty()) {
      sndLoadScript(ini, section, s);
      continue;
    }
    // Voices name0 to name7 are read in order; the first missing key ends the list, so name0,
    // name1 and name3 give two voices.
    for (int i = 0; i < 8; ++i) {
      char key[16];
      strFormat(key, sizeof key, "name%d", i);
      std::string file = scriptString(ini, section, key, "");
      if (file.empty()) break;
      s->SetVoiceCount(i + 1);
      s->SetVoiceIndex(i);
      sndLoadScript(ini, section, s, file.c_str());
    }
    // The sndRandom value is multiplied by the voice count and its low 15 bits are dropped; for
    // example 16384 with 4 voices gives index 2.
    s->SetVoiceIndex((sndRandom() * s->VoiceCount()) >> 15);
  }
}

void sndUnloadScriptFile(const char* ini) {
  if (!ini) return;
  SndLock lock(sndMutex());
  std::vector<char> names(32768, 0);
  iniGetSectionNames(ini, names.data(), int(names.size()));
  for (const char* section = names.data(); *section; section += std::strlen(section) + 1) {
    sndDelete(sndFindByName(section));
  }
}

SndSound* sndFindByName(const char* name) {
  if (!name) return nullptr;
  SndLock lock(sndMutex());
  for (int i = 0, n = sndListCount(); i < n; ++i) {
    SndSound* s = sndListAt(i);
    if (s && pathCompare(s->name, name) == 0) return s;
  }
  return nullptr;
}

SndSound* sndCreate(int group, SndSound* tmpl) {
  if (!tmpl) return nullptr;
  SndLock lock(sndMutex());
  auto* s = new SndSound();
  sndRegister(s);
  s->SetGroup(group);
  s->flags |= tmpl->flags & (SND_F_LOOP | SND_F_ONCE);
  // A template without voices still yields a one-voice copy.
  int count = tmpl->VoiceCount() > 0 ? tmpl->VoiceCount() : 1;
  s->SetVoiceCount(count);
  s->volume = tmpl->volume;
  std::memcpy(s->name, tmpl->name, sizeof s->name);
  for (int i = 0; i < count; ++i) {
    const SndVoice& from = tmpl->voices[i];
    SndVoice& v = s->voices[i];
    v.radius2 = from.radius2;
    std::memcpy(v.file, from.file, sizeof v.file);
    v.minVolume = from.minVolume;
    v.maxVolume = from.maxVolume;
    v.minFreq = from.minFreq;
    v.maxFreq = from.maxFreq;
    v.pan = from.pan;
    // A voice streamed from a reader is opened afresh, while a loaded buffer is duplicated so that
    // its sample memory is shared.
    if (from.reader) {
      s->SetVoiceIndex(i);
      sndOpenVoice(s, &v);
    } else if (from.buffer && g_sndDevice) {
      v.buffer = g_sndDevice->Duplicate(from.buffer);
    }
  }
  s->SetVoiceIndex((sndRandom() * count) >> 15);
  return s;
}

SndSound* sndLoad(const char* name, int group) {
  if (!name || !*name) return nullptr;
  SndLock lock(sndMutex());
  SndSound* found = sndFindByName(name);
  if (found) {
    // A "once" sound is never copied: the registered sound itself is returned, or null while it
    // plays.
    if (!(found->flags & SND_F_ONCE)) return sndCreate(group, found);
    return sndIsPlaying(found) ? nullptr : found;
  }
  if (!hasExtension(name, "wav") && !hasExtension(name, "ogg")) return nullptr;
  // The first request for an unknown file only loads it; later requests get instances.
  auto* s = new SndSound();
  s->SetVoiceCount(1);
  s->SetGroup(group);
  strCopyN(s->name, name, sizeof s->name);
  strCopyN(s->voices[0].file, name, sizeof s->voices[0].file);
  sndRegister(s);
  sndOpenVoice(s, &s->voices[0]);
  // The first request for a file answers null, so the caller gets nothing to play until it asks
  // again.
  return nullptr;
}

namespace {

// Under the lock: the sound of a fire-and-forget play, released once it ends unless it is a
// "once" sound; null when the group is silent or the sound does not load.
SndSound* loadToPlay(const char* name, int group) {
  sndCollect();
  // A group whose master volume is under 0.01 is not loaded at all.
  if (sndGetMasterVolume(group) < 0.01f) return nullptr;
  SndSound* s = sndLoad(name, group);
  if (s && !(s->flags & SND_F_ONCE)) s->flags |= SND_F_AUTO;
  return s;
}

}  // namespace

SndSound* sndPlaySound(const char* name, int group) {
  SndLock lock(sndMutex());
  SndSound* s = loadToPlay(name, group);
  if (!s) return nullptr;
  sndPlay(s, 0);
  return s;
}

SndSound* sndPlaySound3(const char* name, int group, float volume, float pan, float frequency) {
  SndLock lock(sndMutex());
  SndSound* s = loadToPlay(name, group);
  if (!s) return nullptr;
  // A negative volume or frequency keeps the sound's own value; the pan is always applied.
  if (volume >= 0.0f) sndSetVolume(s, volume);
  if (frequency >= 0.0f) sndSetFrequency(s, frequency);
  sndSetPan(s, pan);
  sndPlay(s, 0);
  return s;
}

void sndRelease(SndSound* s) {
  if (!s) return;
  SndLock lock(sndMutex());
  // A sound already marked for release would be freed by the collect before the stop.
  if (s->flags & SND_F_AUTO) {
    sndStop(s);
    sndCollect();
    return;
  }
  // The sound is collected before it is stopped and marked, so this collect cannot free it; the
  // next one will.
  sndCollect();
  sndStop(s);
  s->flags |= SND_F_AUTO;
}
