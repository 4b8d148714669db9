#!/bin/sh
# Makes the game's music: make-music.py composes and synthesises each piece as a dry stereo
# loop, sox adds a room and encodes it. The results are committed, so building the game needs
# neither tool; run this again only to change the music (or `make-music.sh NAME...` for some).
# Output: stereo, 22.05 kHz, Ogg Vorbis, each a seamless loop of one to two minutes; sox runs
# repeatably (-R), so the same score makes the same sound.
set -eu
cd "$(dirname "$0")"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
python3 make-music.py "$tmp" "$@"
for dry in "$tmp"/*.wav; do
    name=$(basename "$dry" .wav)
    frames=$(soxi -s "$dry")
    # The room rings across the loop's seam: three rounds go through the reverb and the middle
    # one is kept, so its start carries the tail of its own end.
    sox -R "$dry" "$dry" "$dry" "$tmp/$name-room.wav" reverb 35 50 70 100 12 -2
    sox -R "$tmp/$name-room.wav" "$tmp/$name-loop.wav" trim "${frames}s" "${frames}s" norm -3
    sox -R "$tmp/$name-loop.wav" -C 1 "$name.ogg"
    echo "$name: $(soxi -d "$name.ogg"), $(du -k "$name.ogg" | cut -f1) kB"
done
