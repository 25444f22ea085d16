#!/usr/bin/python3
"""Share of lines whose cut by the text tools crosses a boundary of jieba's.

The lines are those with Chinese of the zh_CN manual pages and message
catalogs under /usr/share, each once. Every run of Chinese characters is cut
longest match first (four characters, as the tools by default) with the
generated dictionary's words that have a meaning, passing over the words its
column self marks as the tools do. A word is cut wrongly when it is neither
a run of whole words of jieba's cut nor inside one of them.

usage: wrong_cuts.py <maindic_English.txt> [--unmarked] [--sample N]
  --unmarked  ignore the marks of column self (the cut without the lists)
  --sample N  print N lines with a wrong cut, drawn at random, beside jieba's
"""
import gzip, logging, random, re, struct, subprocess, sys

import jieba

LONGEST = 4
HAN = re.compile('[\u4e00-\u9fff]+')
PASSED_OVER = 'passed over before'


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


def main():
    words, gives_way = dictionary(sys.argv[1], '--unmarked' in sys.argv)
    sample = int(sys.argv[sys.argv.index('--sample') + 1]) if '--sample' in sys.argv else 0
    jieba.setLogLevel(logging.ERROR)
    lines = corpus()
    wrong = []
    for line in lines:
        bounds, at = {0}, 0
        for word in jieba.cut(line):
            at += len(word)
            bounds.add(at)
        crossing = [line[run.start() + start:run.start() + end]
                    for run in HAN.finditer(line)
                    for start, end in tool_cut(run.group(), words, gives_way)
                    if not (run.start() + start in bounds and run.start() + end in bounds) and
                    any(b in bounds for b in range(run.start() + start + 1, run.start() + end))]
        if crossing:
            wrong.append((line, crossing))
    print(f'{len(wrong)} of {len(lines)} lines with Chinese have a wrong cut '
          f'({100 * len(wrong) / len(lines):.2f} %)')
    for line, crossing in random.Random(1).sample(wrong, min(sample, len(wrong))):
        print(' '.join(crossing), '|', line, '|', ' '.join(jieba.cut(line)))


main()
