#!/usr/bin/env bash
# check-layers.sh [src folder]: fails when a source file includes a header of a layer above
# its own (the table in CONTRIBUTING.md), or SDL outside src/host/. Listed crossings pass.
set -euo pipefail
src=${1:-"$(cd "$(dirname "$0")/.." && pwd)/src"}
cd "$src"

# The layer of a path below src/, in LAYER.
layer_of() {
  case $1 in
    host/*) LAYER=host ;;
    platform/*) LAYER=platform ;;
    graphics/*) LAYER=graphics ;;
    sound/*) LAYER=sound ;;
    ui/*) LAYER=ui ;;
    animation/*) LAYER=animation ;;
    effects/*) LAYER=effects ;;
    world/* | scene/* | minigames/framework/*) LAYER=model ;;
    minigames/*) LAYER=minigames ;;
    app/*) LAYER=app ;;
    entry/* | main.cpp) LAYER=entry ;;
    *) LAYER=unknown ;;
  esac
}

# What each layer may include besides itself.
declare -A MAY=(
  [host]=""
  [platform]="host"
  [graphics]="platform host"
  [sound]="platform host"
  [ui]="graphics sound platform"
  [animation]="graphics sound platform"
  [effects]="animation ui graphics sound platform"
  [model]="effects animation ui graphics sound platform"
  [minigames]="model effects animation ui graphics sound platform"
  [app]="minigames model effects animation ui graphics sound platform"
  [entry]="app minigames model effects animation ui graphics sound platform host"
)

# The includes that cross the table on purpose: "file header", each with its reason.
CROSSINGS=$(cat <<'LIST'
effects/effect_util.h world/trigger_system.h
effects/effect_services.cpp world/world_services.h
effects/effect_services.cpp world/catalogues.h
world/app_hooks.cpp app/app_world.h
scene/map_loading.cpp app/app_root.h
scene/loading_screen.h app/base_menu.h
minigames/framework/register_jigsaw.cpp minigames/register_all.h
LIST
)
# effects/effect_util.h: effects draw with the world's fonts, texts and textures and play its
#   named sounds; the catalogues live in the world (g_TriggerSystem), read-only for effects.
# effects/effect_services.cpp: installs the effects into the world's service table and the
#   catalogue hooks, the only way the world reaches them.
# world/app_hooks.cpp: installs the world's step, input and draw passes into the shell's
#   hook table, the only way the screens reach them.
# scene/map_loading.cpp, scene/loading_screen.h: the level loading screen is a menu screen
#   of the shell, pushed by the map while a level loads.
# minigames/framework/register_jigsaw.cpp: defines the jigsaw batch's registration, declared
#   with the other batches.

status=0
while IFS= read -r hit; do
  file=${hit%%:*}
  rest=${hit#*:}
  line=${rest%%:*}
  text=${rest#*:}
  layer_of "$file"
  own=$LAYER
  if [[ $text =~ \#[[:space:]]*include[[:space:]]*\<SDL ]]; then
    if [[ $own != host ]]; then
      echo "$file:$line: SDL is included only in src/host/" >&2
      status=1
    fi
    continue
  fi
  [[ $text =~ \#[[:space:]]*include[[:space:]]*\"([^\"]+)\" ]] || continue
  header=${BASH_REMATCH[1]}
  [[ $header == */* && -e $header ]] || continue
  layer_of "$header"
  target=$LAYER
  [[ $target == "$own" || " ${MAY[$own]:-} " == *" $target "* ]] && continue
  grep -qxF "$file $header" <<<"$CROSSINGS" && continue
  echo "$file:$line: the $own layer includes $header of the $target layer" >&2
  status=1
done < <(grep -rnE '^[[:space:]]*#[[:space:]]*include' --include='*.h' --include='*.cpp' --include='*.c' .  | sed 's#^\./##')

if [[ $status -ne 0 ]]; then
  echo "Layer check failed: see the layer table in CONTRIBUTING.md." >&2
fi
exit $status
