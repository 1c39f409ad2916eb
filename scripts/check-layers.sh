#!/usr/bin/env bash
# Checks the layer rule of src/: a file includes only its own layer and the layers below it, and
# only the SDL backend includes SDL (the browser backend, which builds on it, may include its
# headers). Prints each include that breaks the rule; fails if there is one.
set -euo pipefail
cd "$(dirname "$0")/../src"

# A folder, then the folders its files may include (its own is always allowed). The deepest folder
# that holds a file decides. Inside the engine, the object base, Log and WeakRef sit below the
# routines, which sit below the scene core, which sits below the rest of the engine.
rules='
engine/base
engine/math
engine/routine   engine/base
engine/core      engine/base engine/math engine/routine engine/assets
engine           engine
content          engine
authoring        engine content
toolkit          engine
services         engine toolkit
data             engine content toolkit services
frame            engine content toolkit services data
board            engine content toolkit services data frame
screens          engine content toolkit services data frame board
app              engine content toolkit services data frame board screens
'

grep -rnE --include='*.h' --include='*.cpp' '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]' . |
  awk -v rules="$rules" '
    BEGIN {
      n = split(rules, lines, "\n")
      for (i = 1; i <= n; i++) {
        if (split(lines[i], words, " ") == 0) continue
        folders[++count] = words[1]
        allowed[words[1]] = " " words[1] " "
        for (j = 2; j in words; j++) allowed[words[1]] = allowed[words[1]] words[j] " "
        delete words
      }
    }
    # The rule of the deepest listed folder that holds the file.
    function layerOf(path,   i, best) {
      best = ""
      for (i = 1; i <= count; i++)
        if (index(path, folders[i] "/") == 1 && length(folders[i]) > length(best)) best = folders[i]
      return best
    }
    function fail(message) { print message; bad = 1 }
    {
      file = substr($0, 3)                       # drop "./"
      colon = index(file, ":"); rest = substr(file, colon + 1); file = substr(file, 1, colon - 1)
      rest = substr(rest, index(rest, ":") + 1)
      if (match(rest, /<SDL[^>]*>/) && index(file, "engine/platform/sdl/") != 1) {
        fail(file ": includes " substr(rest, RSTART, RLENGTH) "; only src/engine/platform/sdl/ may include SDL")
        next
      }
      if (!match(rest, /"[^"]+"/)) next
      target = substr(rest, RSTART + 1, RLENGTH - 2)
      if (index(target, "/") == 0) next           # a header of the same folder
      from = layerOf(file); to = layerOf(target)
      if (from == "" || to == "") next            # outside the layers: system and library headers
      # The browser backend is the SDL backend with pieces for the browser: it builds on it.
      if (index(target, "engine/platform/sdl/") == 1 && index(file, "engine/platform/sdl/") != 1 &&
          index(file, "engine/platform/web/") != 1) {
        fail(file ": includes " target "; the SDL backend is reached through the backend interface only")
        next
      }
      ok = 0
      split(allowed[from], names, " ")
      for (k in names) if (index(target, names[k] "/") == 1) ok = 1
      if (!ok) fail(file " (" from "): includes " target " (" to "), a layer above it or beside it")
    }
    END { exit bad }
  ' && echo "layer rule holds" && exit 0
echo "the layer rule is broken (scripts/check-layers.sh lists the layers)" >&2
exit 1
