#!/usr/bin/python3
"""Share of lines whose cut by the text tools crosses a word boundary of two
open segmenters, jieba (python3-jieba) alone and jieba and friso together,
and share of lines where the pinyin tool reads a character otherwise than
within the words on which both agree, in two corpora:

- documentation: the lines with Chinese of the zh_CN manual pages and
  message catalogs under /usr/share (games left out), each once;
- narrative: the lines with Chinese of the zh_CN message catalogs inside the
  Debian packages (.deb) of the folder given, each once: the campaigns of
  Wesnoth, narrative prose and dialogue (apt-get download
  wesnoth-1.16-{did,dm,dw,ei,httt,l,low,nr,sof,sota,sotbe,thot,trow}).

Every run of Chinese characters is cut longest match first (four characters,
as the tools by default) with the generated dictionary's words that have a
meaning, passing over the words its column self marks as the tools do. A
word is cut wrongly against a set of boundaries when one of them lies inside
it and it is not a run of whole words between two of them. The first figure
takes jieba's boundaries; the second only those on which jieba and friso
(Debian's friso and friso-dict, a dictionary of its own and the four rules
of mmseg) agree, so that neither reference's own errors count against the
tool (jieba's 上|次访问 is not friso's, friso's 不支持 as one word not
jieba's). The pinyin tool's cut is the longest match in the pinyin table; a
line reads wrongly when a character of a piece that crosses an agreed
boundary gets another first reading than the same longest match gives
within the agreed boundaries.

usage: wrong_cuts.py <maindic_English.txt> <pinyin.txt> <folder of .deb>
                     [--before <maindic_English.txt> <pinyin.txt>]
                     [--unmarked] [--sample N]
  --before    also list each corpus's lines where the first two tables cut
              or read a word wrongly that the tables given here (an
              earlier build's) did not: the lines a change made worse
  --unmarked  ignore the marks of column self (the cut without the lists)
  --sample N  print N lines of each corpus with a cut wrong against the
              agreed boundaries, drawn at random, beside both references' cuts
"""
import glob, gzip, io, logging, os, random, re, struct, subprocess, sys, tarfile, tempfile

import jieba

LONGEST = 4
HAN = re.compile('[\u4e00-\u9fff]+')
PASSED_OVER = 'passed over before'
PASSED_OVER_AFTER = 'passed over after'
FRISO_SETTINGS = '/etc/friso/friso.ini'
# Every word once, no synonyms added, nothing dropped, Latin words whole.
FRISO_CHANGES = {'friso.add_syn': '0', 'friso.clr_stw': '0', 'friso.keep_urec': '1',
                 'friso.en_sseg': '0', 'friso.spx_out': '0', 'friso.mode': '2'}


def catalog_texts(data):
    order = '<' if struct.unpack('<I', data[:4])[0] == 0x950412de else '>'
    count, _, translations = struct.unpack(order + 'III', data[8:20])
    texts = []
    for i in range(count):
        length, at = struct.unpack(order + 'II', data[translations + 8 * i:][:8])
        texts.append(data[at:at + length])
    charset = re.search(rb'charset=([-\w]+)', texts[0]) if texts else None
    for text in texts:
        try:
            yield from text.decode(charset.group(1).decode() if charset else 'utf-8').split('\n')
        except (UnicodeDecodeError, LookupError):
            pass


def manual_lines(path):
    for line in gzip.open(path).read().decode('utf-8', 'replace').split('\n'):
        yield re.sub(r'\\f[BIRP]|\\f\(..|\\\(..|\\[&e-]|^\.[A-Za-z]+ ?', '', line)


def with_chinese(texts):
    lines = {}
    for line in texts:
        line = line.replace('\0', ' ').strip()
        if HAN.search(line):
            lines[line] = None
    return list(lines)


def documentation():
    found = subprocess.run(['find', '/usr/share', '-path', '/usr/share/games', '-prune', '-o',
                            '-path', '*zh_CN*', '-type', 'f', '-print'],
                           capture_output=True, text=True).stdout.split()
    texts = []
    for path in sorted(found):
        texts += catalog_texts(open(path, 'rb').read()) if path.endswith('.mo') else \
            manual_lines(path) if path.endswith('.gz') else ()
    return with_chinese(texts)


# Simplified Chinese text files beside the catalogs: a name or folder zh_CN,
# zh or simplified_chinese (zh_TW and zh-hant are traditional).
SIMPLIFIED_FILE = re.compile(r'(zh_CN|\bzh|simplified_chinese)[./][^/]*$')
PLAIN_TEXTS = ('.po', '.txt', '.properties')


def plain_texts(name, data):
    text = data.decode('utf-8', 'replace')
    if name.endswith('.properties'):
        text = re.sub(r'\\u([0-9a-fA-F]{4})', lambda code: chr(int(code.group(1), 16)), text)
    return text.split('\n')


def package_catalogs(packages):
    """The lines with Chinese of the zh_CN message catalogs inside the Debian
    packages (.deb) given, and of their simplified Chinese text files (gettext
    sources, plain text, Java properties)."""
    texts = []
    for package in packages:
        files = subprocess.run(['dpkg-deb', '--fsys-tarfile', package], capture_output=True,
                               check=True).stdout
        with tarfile.open(fileobj=io.BytesIO(files)) as archive:
            for member in archive:
                if '/zh_CN/' in member.name and member.name.endswith('.mo'):
                    texts += catalog_texts(archive.extractfile(member).read())
                elif SIMPLIFIED_FILE.search(member.name) and member.name.endswith(PLAIN_TEXTS):
                    texts += plain_texts(member.name, archive.extractfile(member).read())
    if not texts:
        sys.exit(f'no zh_CN catalogs in {" ".join(packages) or "no package"}')
    return with_chinese(texts)


def narrative(folder):
    return package_catalogs(sorted(glob.glob(os.path.join(folder, '*.deb'))))


class Tables:
    """The dictionary's words of running text and the pinyin table's first
    readings, as the tools cut with them."""

    def __init__(self, dictionary, pinyin, unmarked, passing_over=True):
        self.words, self.gives_way, self.gives_way_after = set(), {}, {}
        for row in open(dictionary, encoding='utf-8'):
            field = row.rstrip('\n').split('\t')
            if not unmarked and field[5] == 'search only' or not field[6].strip('/'):
                continue
            self.words.add(field[0])
            if not unmarked and passing_over and field[5]:
                before, _, after = field[5].partition(PASSED_OVER_AFTER)
                self.gives_way[field[0]] = before.replace(PASSED_OVER, '').split()
                self.gives_way_after[field[0]] = after.split()
        self.readings = {}
        for row in open(pinyin, encoding='utf-8') if pinyin else ():
            field = row.rstrip('\n').split('\t')
            self.readings.setdefault(field[0], field[1].split())

    def cut(self, run):
        def given_way_after(at, piece):
            return at > 0 and run[at - 1] in self.gives_way_after.get(piece, ())

        def overlapped(at, length):
            return any(run[start:end] in self.words and not given_way_after(start, run[start:end])
                       for start in range(at + 1, at + length)
                       for end in range(at + length + 1, min(start + LONGEST, len(run)) + 1))

        def passed_over(at, piece):
            if given_way_after(at, piece):
                return True
            return any(len(word) > len(piece) - start and run.startswith(word, at + start) and
                       not overlapped(at + start, len(word))
                       for word in self.gives_way.get(piece, ()) for start in range(1, len(piece)))

        cut, at = [], 0
        while at < len(run):
            k = min(LONGEST, len(run) - at)
            while k > 1 and (run[at:at + k] not in self.words or passed_over(at, run[at:at + k])):
                k -= 1
            cut.append((at, at + k))
            at += k
        return cut

    def pinyin_cut(self, text, start, end):
        """The pinyin tool's pieces of text[start:end] and each character's
        first reading."""
        cut, reading, at = [], {}, start
        while at < end:
            k = min(LONGEST, end - at)
            while k > 1 and text[at:at + k] not in self.readings:
                k -= 1
            syllables = self.readings.get(text[at:at + k], [])
            for i in range(k):
                reading[at + i] = syllables[i] if len(syllables) == k else None
            cut.append((at, at + k))
            at += k
        return cut, reading


def friso_cuts(lines):
    """friso's words of each line, read from its interactive program, which
    answers each line read from its input with its words between blanks."""
    settings = []
    for setting in open(FRISO_SETTINGS, encoding='utf-8'):
        name = setting.split('=')[0].strip()
        settings.append(f'{name} = {FRISO_CHANGES[name]}\n' if name in FRISO_CHANGES else setting)
    with tempfile.NamedTemporaryFile('w', suffix='.ini', delete=False) as file:
        file.writelines(settings)
    try:
        output = subprocess.run(['friso', '-init', file.name], input='\n'.join(lines) + '\nquit\n',
                                capture_output=True, text=True, errors='replace').stdout
    finally:
        os.unlink(file.name)
    answers = re.findall(r'friso>> 分词结果:\n(.*)\nDone', output)
    if len(answers) != len(lines):
        sys.exit(f'friso answered {len(answers)} of {len(lines)} lines')
    return [answer.split() for answer in answers]


def boundaries(line, words):
    """The positions in `line` where the words, found in it in order, start
    and end; a word not found (changed by the segmenter) is left out."""
    bounds, at = {0, len(line)}, 0
    for word in words:
        found = line.find(word, at)
        if found >= 0:
            bounds.update((found, found + len(word)))
            at = found + len(word)
    return bounds


def crossing(line, cuts, bounds):
    """The tool's words of `line` that cross one of `bounds`."""
    return [line[start:end] for start, end in cuts
            if not (start in bounds and end in bounds) and
            any(b in bounds for b in range(start + 1, end))]


def misread(line, tables, agreed):
    """The pinyin tool's pieces of `line` that cross an agreed boundary and
    read a character otherwise than the cut within the agreed boundaries."""
    wrong = []
    for run in HAN.finditer(line):
        pieces, reading = tables.pinyin_cut(line, run.start(), run.end())
        bounds = sorted({run.start(), run.end()} |
                        {b for b in agreed if run.start() < b < run.end()})
        right = {}
        for start, end in zip(bounds, bounds[1:]):
            right.update(tables.pinyin_cut(line, start, end)[1])
        wrong += [line[start:end] for start, end in pieces
                  if any(start < b < end for b in agreed) and
                  any(reading[i] != right[i] for i in range(start, end))]
    return wrong


def judged(lines, tables):
    """Per line: the tool's words crossing jieba's boundaries, those crossing
    the agreed ones, the pinyin pieces read wrongly, and both references."""
    results = []
    for line, friso_words in zip(lines, friso_cuts(lines)):
        jieba_words = list(jieba.cut(line))
        jieba_bounds = boundaries(line, jieba_words)
        agreed = jieba_bounds & boundaries(line, friso_words)
        cuts = [(run.start() + start, run.start() + end) for run in HAN.finditer(line)
                for start, end in tables.cut(run.group())]
        results.append((crossing(line, cuts, jieba_bounds), crossing(line, cuts, agreed),
                        misread(line, tables, agreed), jieba_words, friso_words))
    return results


def report(name, lines, now, before, sample):
    total = len(lines)
    print(f'{name}: {total} lines with Chinese')
    for what, column in (('a cut wrong against the boundaries of jieba', 0),
                         ('a cut wrong against the boundaries jieba and friso agree on', 1),
                         ('a pinyin reading wrong from its cut', 2)):
        count = sum(bool(result[column]) for result in now)
        print(f'  {count} lines ({100 * count / total:.2f} %) with {what}')
    if before:
        for what, column in (('cut', 1), ('pinyin', 2)):
            worse = [(line, old[column], new[column]) for line, old, new in zip(lines, before, now)
                     if not set(new[column]) <= set(old[column])]
            print(f'  {len(worse)} lines whose {what} got worse:')
            for line, old, new in worse:
                print(f'    {" ".join(old) or "-"} → {" ".join(new)} | {line}')
    wrong = [(line, result) for line, result in zip(lines, now) if result[1]]
    for line, result in random.Random(1).sample(wrong, min(sample, len(wrong))):
        print('   ', ' '.join(result[1]), '|', line, '|', ' '.join(result[3]), '|',
              ' '.join(result[4]))


def main():
    if len(sys.argv) < 4:
        sys.exit(__doc__)
    unmarked = '--unmarked' in sys.argv
    tables = Tables(sys.argv[1], sys.argv[2], unmarked)
    earlier = None
    if '--before' in sys.argv:
        at = sys.argv.index('--before')
        earlier = Tables(sys.argv[at + 1], sys.argv[at + 2], unmarked)
    sample = int(sys.argv[sys.argv.index('--sample') + 1]) if '--sample' in sys.argv else 0
    jieba.setLogLevel(logging.ERROR)
    for name, lines in (('documentation', documentation()), ('narrative', narrative(sys.argv[3]))):
        report(name, lines, judged(lines, tables), earlier and judged(lines, earlier), sample)


if __name__ == "__main__":
    main()
