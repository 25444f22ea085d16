#!/usr/bin/python3
"""Prints the pairs of overlapping_words.txt that its rule gives, most
frequent first, for review: pairs of two-character words (W, V) of the
generated dictionary, neither search-only, where W's second character starts
V and jieba's frequencies make V after W's first character at least 3 times
in jieba's counts and more than ten times as likely as W before V's second.

usage: overlapping_words.py <maindic_English.txt>
"""
import sys

JIEBA = '/usr/lib/python3/dist-packages/jieba/dict.txt'
frequency = {}
for line in open(JIEBA, encoding='utf-8'):
    word, count = line.split()[:2]
    frequency[word] = int(count)
total = sum(frequency.values())
ending, starting = {}, {}
for word, count in frequency.items():
    ending[word[-1]] = ending.get(word[-1], 0) + count
    starting[word[0]] = starting.get(word[0], 0) + count

words = set()
for row in open(sys.argv[1], encoding='utf-8'):
    field = row.rstrip('\n').split('\t')
    if field[5] != 'search only' and field[6].strip('/') and len(field[0]) == 2 and \
            all('\u4e00' <= c <= '\u9fff' for c in field[0]):
        words.add(field[0])
starting_with = {}
for v in words:
    starting_with.setdefault(v[0], []).append(v)
pairs = []
for w in words:
    for v in starting_with.get(w[1], ()):
        chance = ending.get(w[0], 0) * frequency.get(v, 0) / total
        if chance >= 3 and chance > 10 * frequency.get(w, 0) * starting.get(v[1], 0) / total:
            pairs.append((-chance, w, v))
for _, w, v in sorted(pairs):
    print(w, v)
