#!/usr/bin/python3
"""Prints the pairs of overlapping_words.txt that its rules give, for review.

Two-character pairs (W, V) of the generated dictionary, neither search-only,
where W's second character starts V, most frequent first: those where
jieba's word counts (python3-jieba) make V after W's first character at
least 3 times in its counts and more than ten times as likely as W before
V's second, or Rime's essay (rime-essay, on the words' traditional forms)
does so and jieba's counts make V more than three times as likely. Then, by
their count, the pairs that running text reads so, W of two to four
characters and V starting inside it after a part that is one character or a
word: where the tools' cut without the pairs takes W and jieba and Debian's
friso (friso, friso-dict) agree on a boundary before and after V and none
inside it, at least once, and never on W as a word at a place where the cut
takes W, in the simplified Chinese texts of the packages given, games' data
(apt-get download wesnoth-1.16-data freeciv-data cataclysm-dda-data
crawl-common freecol widelands-data warzone2100-data minetest-data
supertuxkart-data flare-game); run with the packages of technical help
instead (apt-get download libreoffice-help-zh-cn libreoffice-l10n-zh-cn
gnome-user-docs gimp-help-zh-cn debian-faq-zh-cn maint-guide-zh-cn
debian-edu-doc-zh-cn), it prints there the pairs of technical help, beside
the games' ones already listed. Then the longer pairs. A pair whose V ends
with 们 is left out everywhere: W followed by 们 is W's plural (主人们).

With --after, prints instead the lines of passed_over_after.txt that its
rule gives, by their count: a character c and a word W of the generated
dictionary where, in the same catalogs, the tools' cut (with the pairs)
takes W right after c and jieba and friso agree on a boundary after W's
first character and none before it (c and W's first character are one word
of running text that the dictionary lacks: 两个 in 两个人), at least twice,
and never on W as a word after c.

With --search-only, prints instead the words of three or four characters of
search_only_words.txt that its rule gives, most likely split first: words of
the generated dictionary that jieba's counts lack, made of two words P and R
of jieba's counts, P also one of the dictionary's or one character, whose
chance of meeting, f(P) f(R) / N, is at least 20 (有价值 is 有|价值 to both
segmenters).

The cut is the tools' own, through the build's cut_lines, without the
marks of the list printed.

usage: overlapping_words.py [--after | --search-only] <cut_lines>
                            <maindic_English.txt> <pinyin.txt> <.deb>...
"""
import collections, logging, sys

import jieba as jieba_segmenter

from wrong_cuts import HAN, LONGEST, Cut, boundaries, friso_cuts, package_catalogs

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


def plural(v):
    return v.endswith('们')


def agreed_lines(packages):
    """The lines with Chinese of the packages' catalogs, each with the
    boundaries on which jieba and friso agree."""
    jieba_segmenter.setLogLevel(logging.ERROR)
    lines = package_catalogs(packages)
    return [(line, boundaries(line, list(jieba_segmenter.cut(line))) & boundaries(line, friso_words))
            for line, friso_words in zip(lines, friso_cuts(lines))]


def chinese_words(cut, lines):
    """Per line with its agreed boundaries, the spans of the words of the
    cut that are all Chinese."""
    for (line, agreed), (words, _, _) in zip(lines, cut([line for line, _ in lines])):
        yield line, agreed, [(start, end) for start, end in words
                             if HAN.fullmatch(line[start:end])]


def read_so(tables, packages, known):
    """The pairs not in `known` that the running text of the packages'
    catalogs reads as W's part P and V, P one character or a word, with
    their counts, most first."""
    cut = Cut(*tables, '--without-before', '--without-after')
    words = cut.words()
    read_apart, read_whole = collections.Counter(), collections.Counter()
    for line, agreed, spans in chinese_words(cut, agreed_lines(packages)):
        for at, end in spans:
            w = line[at:end]
            whole = end in agreed and not any(at < b < end for b in agreed)
            for part in range(1, len(w)):
                if part > 1 and w[:part] not in words:
                    continue
                for length in range(len(w) - part + 1, LONGEST + 1):
                    v = line[at + part:at + part + length]
                    if len(v) != length or not HAN.fullmatch(v) or v not in words or plural(v):
                        continue
                    if whole:
                        read_whole[(w, v)] += 1
                    elif {at + part, at + part + length} <= agreed and \
                            not any(at + part < b < at + part + length for b in agreed):
                        read_apart[(w, v)] += 1
    return sorted(((pair, count) for pair, count in read_apart.items()
                   if not read_whole[pair] and pair not in known),
                  key=lambda found: (-found[1], found[0]))


def read_after(tables, packages):
    """The characters c and words W where the packages' catalogs read c and
    W's first character as one word, with their counts, most first."""
    cut = Cut(*tables, '--without-after')  # so that a run gives the list whole
    read_apart, read_whole = collections.Counter(), collections.Counter()
    for line, agreed, spans in chinese_words(cut, agreed_lines(packages)):
        for at, end in spans:
            if at == 0 or end - at < 2 or not HAN.match(line[at - 1]):
                continue
            pair = (line[at - 1], line[at:end])
            if at in agreed and end in agreed and not any(at < b < end for b in agreed):
                read_whole[pair] += 1
            elif at + 1 in agreed and at not in agreed:
                read_apart[pair] += 1
    return sorted(((pair, count) for pair, count in read_apart.items()
                   if count >= 2 and not read_whole[pair]),
                  key=lambda found: (-found[1], found[0]))


def read_split(tables, counts):
    """The longer words of the dictionary that jieba's counts lack and
    whose likeliest two parts meet often enough, the likeliest first."""
    words = Cut(*tables).words()
    split = []
    for w in words:
        if 3 <= len(w) <= 4 and HAN.fullmatch(w) and w not in counts.frequency:
            chance = max(counts.frequency.get(w[:at], 0) * counts.frequency.get(w[at:], 0)
                         for at in range(1, len(w)) if at == 1 or w[:at] in words) / counts.total
            if chance >= 20:
                split.append((-chance, w))
    return [w for _, w in sorted(split)]


if sys.argv[1] == '--after':
    for (c, w), count in read_after(sys.argv[2:5], sys.argv[5:]):
        print(c, w)
    sys.exit()
if sys.argv[1] == '--search-only':
    print('\n'.join(read_split(sys.argv[2:5], Counts(JIEBA))))
    sys.exit()

jieba, essay = Counts(JIEBA), Counts(ESSAY)
traditional = {w: t for w, t in Cut(*sys.argv[1:4]).words().items()
               if 2 <= len(w) <= 4 and all('\u4e00' <= c <= '\u9fff' for c in w)}
starting_with = {}
for v in traditional:
    starting_with.setdefault(v[0], []).append(v)
pairs = []
two = [w for w in traditional if len(w) == 2]
for w in two:
    for v in (v for v in starting_with.get(w[1], ()) if len(v) == 2):
        by_jieba = jieba.chances(w, v)
        by_essay = essay.chances(traditional[w], traditional[v])
        if not plural(v) and (strong(*by_jieba) or
                              strong(*by_essay) and by_jieba[0] > 3 * by_jieba[1]):
            pairs.append((-max(by_jieba[0], by_essay[0]), w, v))
longer = []
for w in (w for w in traditional if len(w) > 2 and len(traditional[w]) == len(w)):
    for start in range(1, len(w)):
        if start > 1 and w[:start] not in traditional:
            continue
        for v in starting_with.get(w[start], ()):
            if len(v) > len(w) - start and v.startswith(w[start:]) and \
                    len(traditional[v]) == len(v) and not plural(v):
                by_jieba = jieba.readings(w, start, v)
                by_essay = essay.readings(traditional[w], start, traditional[v])
                if by_jieba[1] and (by_jieba[0] > 10 * by_jieba[1] or
                                    by_essay[0] > 10 * by_essay[1] and
                                    by_jieba[0] > 3 * by_jieba[1]):
                    longer.append((-by_jieba[0], w, v))
for _, w, v in sorted(pairs):
    print(w, v)
for (w, v), count in read_so(sys.argv[1:4], sys.argv[4:],
                             {(w, v) for _, w, v in pairs + longer}):
    print(w, v)
for _, w, v in sorted(longer):
    print(w, v)
