#!/usr/bin/env bash
# Installs Debian's Persian word lists and extracts what the content builder reads:
#   fa_IR.dic              myspell-fa: about 330,000 valid forms (UTF-8, no affix flags)
#   fas-common-words.txt   tesseract-ocr-fas: the word list of its LSTM model, about 14,000 common words
# Usage: tools/content_builder/fetch-sources.sh [FOLDER]   (default: build/content-sources)
# Then:  <build>/tools/content_builder/tavro_content_builder --dic FOLDER/fa_IR.dic \
#          --common FOLDER/fas-common-words.txt --out assets/content
set -euo pipefail
out=${1:-build/content-sources}

"$(dirname "$0")/../../scripts/install-deps.sh" myspell-fa tesseract-ocr tesseract-ocr-fas

mkdir -p "$out"
dic=$(dpkg -L myspell-fa | grep '/fa_IR\.dic$' | head -n 1)
tessdata=$(dpkg -L tesseract-ocr-fas | grep '/fas\.traineddata$' | head -n 1)
cp "$dic" "$out/fa_IR.dic"
cp "$tessdata" "$out/fas.traineddata"
(cd "$out" && combine_tessdata -u fas.traineddata fas. >/dev/null 2>&1)
dawg2wordlist "$out/fas.lstm-unicharset" "$out/fas.lstm-word-dawg" "$out/fas-common-words.txt" >/dev/null 2>&1
echo "$(wc -l < "$out/fa_IR.dic") lines in $out/fa_IR.dic"
echo "$(wc -l < "$out/fas-common-words.txt") lines in $out/fas-common-words.txt"
