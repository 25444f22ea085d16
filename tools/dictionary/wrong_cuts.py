#!/usr/bin/python3
"""Share of lines whose cut by the text tools crosses a word boundary of two
open segmenters: jieba (python3-jieba) alone, and jieba and friso together.

The lines are those with Chinese of the zh_CN manual pages and message
catalogs under /usr/share, each once. Every run of Chinese characters is cut
longest match first (four characters, as the tools by default) with the
generated dictionary's words that have a meaning, passing over the words its
column self marks as the tools do. A word is cut wrongly against a set of
boundaries when one of them lies inside it and it is not a run of whole words
between two of them. The first figure takes jieba's boundaries; the second
only those on which jieba and friso (Debian's friso and friso-dict, a
dictionary of its own and the four rules of mmseg) agree, so that neither
reference's own errors count against the tool (jieba's 上|次访问 is not
friso's, friso's 不支持 as one word not jieba's).

usage: wrong_cuts.py <maindic_English.txt> [--unmarked] [--sample N]
  --unmarked  ignore the marks of column self (the cut without the lists)
  --sample N  print N lines with a cut wrong against the agreed boundaries,
              drawn at random, beside both references' cuts
"""
import gzip, logging, os, random, re, struct, subprocess, sys, tempfile

import jieba

LONGEST = 4
HAN = re.compile('[\u4e00-\u9fff]+')
PASSED_OVER = 'passed over before'
FRISO_SETTINGS = '/etc/friso/friso.ini'
# Every word once, no synonyms added, nothing dropped, Latin words whole.
FRISO_CHANGES = {'friso.add_syn': '0', 'friso.clr_stw': '0', 'friso.keep_urec': '1',
                 'friso.en_sseg': '0', 'friso.spx_out': '0', 'friso.mode': '2'}


def catalog_texts(path):
    data = open(path, 'rb').read()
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


def corpus():
    found = subprocess.run(['find', '/usr/share', '-path', '*zh_CN*', '-type', 'f'],
                           capture_output=True, text=True).stdout.split()
    lines = {}
    for path in sorted(found):
        texts = catalog_texts(path) if path.endswith('.mo') else \
            manual_lines(path) if path.endswith('.gz') else ()
        for line in texts:
            line = line.replace('\0', ' ').strip()
            if HAN.search(line):
                lines[line] = None
    return list(lines)


def dictionary(path, unmarked):
    words, gives_way = set(), {}
    for row in open(path, encoding='utf-8'):
        field = row.rstrip('\n').split('\t')
        if not unmarked and field[5] == 'search only' or not field[6].strip('/'):
            continue
        words.add(field[0])
        if not unmarked and field[5].startswith(PASSED_OVER):
            gives_way[field[0]] = field[5][len(PASSED_OVER):].split()
    return words, gives_way


def tool_cut(run, words, gives_way):
    def overlapped(at, length):
        return any(run[start:end] in words for start in range(at + 1, at + length)
                   for end in range(at + length + 1, min(start + LONGEST, len(run)) + 1))

    def passed_over(at, piece):
        return any(len(word) > len(piece) - start and run.startswith(word, at + start) and
                   not overlapped(at + start, len(word))
                   for word in gives_way.get(piece, ()) for start in range(1, len(piece)))

    cut, at = [], 0
    while at < len(run):
        k = min(LONGEST, len(run) - at)
        while k > 1 and (run[at:at + k] not in words or passed_over(at, run[at:at + k])):
            k -= 1
        cut.append((at, at + k))
        at += k
    return cut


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


def main():
    words, gives_way = dictionary(sys.argv[1], '--unmarked' in sys.argv)
    sample = int(sys.argv[sys.argv.index('--sample') + 1]) if '--sample' in sys.argv else 0
    jieba.setLogLevel(logging.ERROR)
    lines = corpus()
    wrong_jieba, wrong_agreed = 0, []
    for line, friso_words in zip(lines, friso_cuts(lines)):
        jieba_words = list(jieba.cut(line))
        jieba_bounds = boundaries(line, jieba_words)
        agreed = jieba_bounds & boundaries(line, friso_words)
        cuts = [(run.start() + start, run.start() + end) for run in HAN.finditer(line)
                for start, end in tool_cut(run.group(), words, gives_way)]
        wrong_jieba += bool(crossing(line, cuts, jieba_bounds))
        if crossing(line, cuts, agreed):
            wrong_agreed.append((line, crossing(line, cuts, agreed), jieba_words, friso_words))
    for name, count in (('jieba', wrong_jieba), ('jieba and friso agree on', len(wrong_agreed))):
        print(f'{count} of {len(lines)} lines with Chinese have a wrong cut against the '
              f'boundaries {name} ({100 * count / len(lines):.2f} %)')
    for line, crossed, jieba_words, friso_words in \
            random.Random(1).sample(wrong_agreed, min(sample, len(wrong_agreed))):
        print(' '.join(crossed), '|', line, '|', ' '.join(jieba_words), '|', ' '.join(friso_words))


main()
