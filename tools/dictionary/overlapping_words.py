#!/usr/bin/python3
"""Prints the pairs of overlapping_words.txt that its rule gives, most
frequent first, for review: pairs of two-character words (W, V) of the
generated dictionary, neither search-only, where W's second character starts
V, and where jieba's word counts (python3-jieba) make V after W's first
character at least 3 times in its counts and more than ten times as likely
as W before V's second, or Rime's essay (rime-essay, on the words'
traditional forms) does so and jieba's counts make V more than three times
as likely.

usage: overlapping_words.py <maindic_English.txt>
"""
import sys

JIEBA = '/usr/lib/python3/dist-packages/jieba/dict.txt'
ESSAY = '/usr/share/rime-data/essay.txt'


class Counts:
    """A word list's counts: of each word, and of the words ending or
    starting with each character."""

    def __init__(self, path):
        self.frequency = {}
        for line in open(path, encoding='utf-8'):
            field = line.split()
            if len(field) >= 2:
                self.frequency[field[0]] = self.frequency.get(field[0], 0) + int(field[1])
        self.total = sum(self.frequency.values())
        self.ending, self.starting = {}, {}
        for word, count in self.frequency.items():
            self.ending[word[-1]] = self.ending.get(word[-1], 0) + count
            self.starting[word[0]] = self.starting.get(word[0], 0) + count

    def chances(self, w, v):
        """The chance of V after a word ending with W's first character, and
        of W before a word starting with V's second."""
        return (self.ending.get(w[0], 0) * self.frequency.get(v, 0) / self.total,
                self.frequency.get(w, 0) * self.starting.get(v[1], 0) / self.total)


    def readings(self, w, start, v):
        """The weights of the readings P V and W R of W = P + V's start."""
        return (self.frequency.get(w[:start], 0) * self.frequency.get(v, 0),
                self.frequency.get(w, 0) * self.frequency.get(v[len(w) - start:], 0))


def strong(chance, against):
    return chance >= 3 and chance > 10 * against


jieba, essay = Counts(JIEBA), Counts(ESSAY)
traditional = {}
for row in open(sys.argv[1], encoding='utf-8'):
    field = row.rstrip('\n').split('\t')
    if field[5] != 'search only' and field[6].strip('/') and 2 <= len(field[0]) <= 4 and \
            all('\u4e00' <= c <= '\u9fff' for c in field[0]):
        traditional.setdefault(field[0], field[7])
starting_with = {}
for v in traditional:
    starting_with.setdefault(v[0], []).append(v)
pairs = []
two = [w for w in traditional if len(w) == 2]
for w in two:
    for v in (v for v in starting_with.get(w[1], ()) if len(v) == 2):
        by_jieba = jieba.chances(w, v)
        by_essay = essay.chances(traditional[w], traditional[v])
        if strong(*by_jieba) or strong(*by_essay) and by_jieba[0] > 3 * by_jieba[1]:
            pairs.append((-max(by_jieba[0], by_essay[0]), w, v))
for _, w, v in sorted(pairs):
    print(w, v)
longer = []
for w in (w for w in traditional if len(w) > 2 and len(traditional[w]) == len(w)):
    for start in range(1, len(w)):
        if start > 1 and w[:start] not in traditional:
            continue
        for v in starting_with.get(w[start], ()):
            if len(v) > len(w) - start and v.startswith(w[start:]) and \
                    len(traditional[v]) == len(v):
                by_jieba = jieba.readings(w, start, v)
                by_essay = essay.readings(traditional[w], start, traditional[v])
                if by_jieba[1] and (by_jieba[0] > 10 * by_jieba[1] or
                                    by_essay[0] > 10 * by_essay[1] and
                                    by_jieba[0] > 3 * by_jieba[1]):
                    longer.append((-by_jieba[0], w, v))
for _, w, v in sorted(longer):
    print(w, v)
