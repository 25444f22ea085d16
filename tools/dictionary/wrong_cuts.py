#!/usr/bin/python3
"""Share of lines whose cut by the text tools crosses a word boundary of two
open segmenters, jieba (python3-jieba) alone and jieba and friso together,
and share of lines where the pinyin tool reads a character otherwise than
within the words on which both agree, in these corpora:

- documentation: the lines with Chinese of the zh_CN manual pages and
  message catalogs under /usr/share (games left out), each once;
- each Debian package (.deb) given after --documentation, on its own: the
  lines with Chinese of its zh_CN manual pages, message catalogs, HTML pages
  and text files (apt-get download debian-reference-zh-cn manpages-zh);
- narrative: the lines with Chinese of the zh_CN message catalogs inside the
  Debian packages (.deb) of the folder given, each once: the campaigns of
  Wesnoth, narrative prose and dialogue (apt-get download
  wesnoth-1.16-{did,dm,dw,ei,httt,l,low,nr,sof,sota,sotbe,thot,trow}).

The lines are cut by the tools' own cut, through the build's program
cut_lines (tools/dictionary/cut_lines), with the generated tables. A word
(a piece with a Chinese character) is cut wrongly against a set of
boundaries when one of them lies inside it and it is not a run of whole
words between two of them. The first figure takes jieba's boundaries; the
second only those on which jieba and friso (Debian's friso and friso-dict, a
dictionary of its own and the four rules of mmseg) agree, so that neither
reference's own errors count against the tool (jieba's 上|次访问 is not
friso's, friso's 不支持 as one word not jieba's). The third figure is the
second with the texts of reference_errors.txt, which both references cut
wrongly, taking the cut that list gives them (控制|台上 is 控制台|上). A line's pinyin reads
wrongly when a character of a piece that the pinyin tool reads across an
agreed boundary gets another first reading than the tool gives the text
between the agreed boundaries alone. The last figure counts the lines whose
pinyin reads a character wrongly that the plain longest match reads right
(cut_lines --plain: the cut without the marks of the column self).

Kept out, the corpora that no list, pair, reviewed error or rule is ever
drawn from, given after --kept-out-documentation and --kept-out-narrative
(see CUTTING.md): for each, the share of lines cut across a boundary that
jieba and friso agree on and, with --before, every line whose pinyin
changed, to be read by hand.

usage: wrong_cuts.py <cut_lines> <maindic_English.txt> <pinyin.txt>
                     <folder of .deb> [--documentation <.deb>...]
                     [--kept-out-documentation <.deb>...]
                     [--kept-out-narrative <.deb>...]
                     [--before <cut_lines> <maindic_English.txt> <pinyin.txt>]
                     [--sample N]
  --before    also list each corpus's lines that the first build cuts or
              reads wrongly where the build given here (an earlier one's
              program and tables) did not: the lines a change made worse
  --sample N  print N lines of each corpus with a cut wrong against the
              agreed boundaries, drawn at random, beside both references' cuts
"""
import argparse, glob, gzip, html, io, logging, os, random, re, struct, subprocess, sys, tarfile, tempfile

import jieba

LONGEST = 4
HAN = re.compile('[\u4e00-\u9fff]+')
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
    return manual_text(gzip.open(path).read())


def manual_text(data):
    for line in data.decode('utf-8', 'replace').split('\n'):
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
PLAIN_TEXTS = ('.po', '.txt', '.properties', '.lua')
# Help pages in HTML or Mallard XML under a zh_CN or zh-CN folder
# (LibreOffice's help, GNOME's, GIMP's) or a Simplified Chinese package's
# own (Debian Edu's manual).
HELP_PAGE = re.compile(r'(/zh[-_]CN/|-zh-cn/).*\.(html|page)$', re.I)


def plain_texts(name, data):
    text = data.decode('utf-8', 'replace')
    if name.endswith('.properties'):
        text = re.sub(r'\\u([0-9a-fA-F]{4})', lambda code: chr(int(code.group(1), 16)), text)
    return text.split('\n')


def html_lines(data):
    """The text of an HTML page, line by line, without its tags."""
    text = re.sub(r'<(script|style)\b.*?</\1>', ' ', data.decode('utf-8', 'replace'),
                  flags=re.S | re.I)
    return html.unescape(re.sub(r'<[^>]*>', '', text)).split('\n')


def package_catalogs(packages):
    """The lines with Chinese of the zh_CN message catalogs inside the Debian
    packages (.deb) given, and of their simplified Chinese text files (gettext
    sources, plain text, Java properties, Lua tables), manual pages, HTML
    pages and help pages."""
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
                elif SIMPLIFIED_FILE.search(member.name) and member.name.endswith('.html'):
                    texts += html_lines(archive.extractfile(member).read())
                elif '/zh_CN/' in member.name and member.name.endswith('.gz') and member.isfile():
                    texts += manual_text(gzip.decompress(archive.extractfile(member).read()))
                elif member.name.endswith('.zh-cn.html') or \
                        HELP_PAGE.search(member.name) and member.isfile():
                    texts += html_lines(archive.extractfile(member).read())
    if not texts:
        sys.exit(f'no zh_CN catalogs in {" ".join(packages) or "no package"}')
    return with_chinese(texts)


def narrative(folder):
    return package_catalogs(sorted(glob.glob(os.path.join(folder, '*.deb'))))




class Cut:
    """The tools' cut of lines, by the build's cut_lines: per line the
    words' spans, the pinyin pieces' spans and each character's first
    reading (None where its piece has no reading of its length)."""

    def __init__(self, program, dictionary, pinyin, *options):
        self.command = [program, dictionary, pinyin, *options]

    def __call__(self, lines):
        text = ''.join(re.sub('[\t\x1f\r\n]', ' ', line) + '\n' for line in lines)
        output = subprocess.run(self.command, input=text, capture_output=True, text=True,
                                check=True).stdout.split('\n')
        if len(output) != len(lines) + 1:
            sys.exit(f'cut_lines answered {len(output) - 1} of {len(lines)} lines')
        results = []
        for answer in output[:-1]:
            words, pieces, readings = answer.split('\t')
            reading = {}
            for (start, end), syllables in zip(spans(pieces), readings.split('\x1f')):
                syllables = syllables.split()
                for i in range(start, end):
                    reading[i] = syllables[i - start] if len(syllables) == end - start else None
            results.append((spans(words), spans(pieces), reading))
        return results

    def words(self):
        """The words the cut may take (not search-only, with a meaning), each
        with its first such row's traditional form, as cut_lines --words
        gives them: the marks of the column self have one reader."""
        output = subprocess.run(self.command[:3] + ['--words'], capture_output=True, text=True,
                                check=True).stdout
        words = {}
        for line in output.split('\n'):
            if line:
                simplified, traditional = line.split('\t')
                words.setdefault(simplified, traditional)
        return words


def spans(pieces):
    """The spans of the pieces of a field of cut_lines, one after another."""
    found, at = [], 0
    for piece in pieces.split('\x1f'):
        found.append((at, at + len(piece)))
        at += len(piece)
    return found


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


REFERENCE_ERRORS = os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                'reference_errors.txt')


def reviewed_cuts(path=REFERENCE_ERRORS):
    """The texts of the reviewed list, each with the positions of its cuts
    inside it."""
    texts = {}
    for entry in open(path, encoding='utf-8'):
        entry = entry.strip()
        if entry and not entry.startswith('#'):
            parts = entry.split('|')
            texts[''.join(parts)] = {sum(map(len, parts[:n])) for n in range(1, len(parts))}
    return texts


def corrected(line, bounds, texts):
    """`bounds` with the boundaries inside each reviewed text of `line`
    replaced by the text's own cuts; its edges are left as they were."""
    bounds = set(bounds)
    for text, cuts in texts.items():
        at = line.find(text)
        while at >= 0:
            bounds -= set(range(at + 1, at + len(text)))
            bounds |= {at + cut for cut in cuts}
            at = line.find(text, at + 1)
    return bounds


def crossing(line, cuts, bounds):
    """The tool's words of `line` that cross one of `bounds`."""
    return [line[start:end] for start, end in cuts
            if not (start in bounds and end in bounds) and
            any(b in bounds for b in range(start + 1, end))]


def with_han(line, spans_of_line):
    return [(start, end) for start, end in spans_of_line if HAN.search(line[start:end])]


def misread(line, cut, right, agreed):
    """The positions of the characters of the pinyin tool's pieces of `line`
    that cross an agreed boundary and read otherwise than `right`."""
    _, pieces, reading = cut
    return {i for start, end in with_han(line, pieces) if any(start < b < end for b in agreed)
            for i in range(start, end) if reading[i] != right.get(i)}


def right_readings(lines, agreed_bounds, cut):
    """Each line's first readings by the tool within the agreed boundaries."""
    segments, owners = [], []
    for n, (line, agreed) in enumerate(zip(lines, agreed_bounds)):
        bounds = sorted(agreed | {0, len(line)})
        for start, end in zip(bounds, bounds[1:]):
            if HAN.search(line[start:end]):
                segments.append(line[start:end])
                owners.append((n, start))
    right = [{} for _ in lines]
    for (n, start), (_, _, reading) in zip(owners, cut(segments)):
        right[n].update({start + i: syllable for i, syllable in reading.items()})
    return right


def references(lines):
    """Per line: jieba's boundaries, friso's, and both references' words."""
    found = []
    for line, friso_words in zip(lines, friso_cuts(lines)):
        jieba_words = list(jieba.cut(line))
        found.append((boundaries(line, jieba_words), boundaries(line, friso_words), jieba_words,
                      friso_words))
    return found


def judged(lines, refs, cut, plain):
    """Per line: the tool's words crossing jieba's boundaries, those crossing
    the agreed ones, the characters the pinyin reads wrongly, those of them
    the plain longest match reads right, both references' words, and the
    words crossing the agreed boundaries as the reviewed list corrects them."""
    agreed = [jieba_bounds & friso_bounds for jieba_bounds, friso_bounds, _, _ in refs]
    right = right_readings(lines, agreed, cut)
    texts = reviewed_cuts()
    results = []
    for line, ref, bounds, right_of_line, now, plainly in zip(lines, refs, agreed, right,
                                                               cut(lines), plain(lines)):
        words = with_han(line, now[0])
        wrong = misread(line, now, right_of_line, bounds)
        worse = wrong - misread(line, plainly, right_of_line, bounds)
        results.append((crossing(line, words, ref[0]), crossing(line, words, bounds),
                        [line[i] for i in sorted(wrong)], [line[i] for i in sorted(worse)],
                        ref[2], ref[3], crossing(line, words, corrected(line, bounds, texts))))
    return results


def report(name, lines, now, before, sample):
    total = len(lines)
    print(f'{name}: {total} lines with Chinese')
    for what, column in (('a cut wrong against the boundaries of jieba', 0),
                         ('a cut wrong against the boundaries jieba and friso agree on', 1),
                         ('the same, the texts both cut wrongly (reference_errors.txt) '
                          'cut as reviewed', 6),
                         ('a pinyin reading wrong from its cut', 2),
                         ('a pinyin reading wrong that the plain longest match reads right', 3)):
        count = sum(bool(result[column]) for result in now)
        print(f'  {count} lines ({100 * count / total:.2f} %) with {what}')
    for line, result in zip(lines, now):
        if result[3]:
            print(f'    pinyin worse than the plain longest match: {"".join(result[3])} | {line}')
    if before:
        for what, column in (('cut', 1), ('pinyin', 2)):
            worse = [(line, old[column], new[column]) for line, old, new in zip(lines, before, now)
                     if not set(new[column]) <= set(old[column])]
            print(f'  {len(worse)} lines whose {what} got worse:')
            for line, old, new in worse:
                print(f'    {" ".join(old) or "-"} → {" ".join(new)} | {line}')
    wrong = [(line, result) for line, result in zip(lines, now) if result[1]]
    for line, result in random.Random(1).sample(wrong, min(sample, len(wrong))):
        print('   ', ' '.join(result[1]), '|', line, '|', ' '.join(result[4]), '|',
              ' '.join(result[5]))


def report_kept_out(name, lines, now, readings_now, readings_before):
    """For a corpus no rule learns from: the share of lines cut across an
    agreed boundary, and the lines whose pinyin changed against the build
    given with --before, each with its readings before and after."""
    count = sum(bool(result[1]) for result in now)
    print(f'{name} (kept out): {len(lines)} lines with Chinese')
    print(f'  {count} lines ({100 * count / len(lines):.2f} %) with a cut wrong against the '
          'boundaries jieba and friso agree on')
    if readings_before is None:
        return
    changed = [(line, old[2], new[2]) for line, old, new in
               zip(lines, readings_before, readings_now) if old[2] != new[2]]
    print(f'  {len(changed)} lines whose pinyin changed:')
    for line, old, new in changed:
        at = sorted(i for i in set(old) | set(new) if old.get(i) != new.get(i))
        print(f'    {" ".join(f"{line[i]} {old.get(i)}→{new.get(i)}" for i in at)} | {line}')


def main():
    parser = argparse.ArgumentParser(description=__doc__.split('\n\n')[0],
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument('tables', nargs=3, metavar='<cut_lines> <maindic> <pinyin.txt>')
    parser.add_argument('narrative', metavar='<folder of .deb>')
    parser.add_argument('--documentation', nargs='+', default=[], metavar='.deb')
    parser.add_argument('--kept-out-documentation', nargs='+', default=[], metavar='.deb')
    parser.add_argument('--kept-out-narrative', nargs='+', default=[], metavar='.deb')
    parser.add_argument('--before', nargs=3, metavar=('<cut_lines>', '<maindic>', '<pinyin>'))
    parser.add_argument('--sample', type=int, default=0)
    arguments = parser.parse_args()
    earlier = arguments.before and Cut(*arguments.before)
    cut, plain = Cut(*arguments.tables), Cut(*arguments.tables, '--plain')
    jieba.setLogLevel(logging.ERROR)
    corpora = [('documentation', documentation())]
    corpora += [(os.path.basename(package).split('_')[0], package_catalogs([package]))
                for package in arguments.documentation]
    corpora += [('narrative', narrative(arguments.narrative))]
    for name, lines in corpora:
        refs = references(lines)
        report(name, lines, judged(lines, refs, cut, plain),
               earlier and judged(lines, refs, earlier, earlier), arguments.sample)
    for name, packages in (('documentation', arguments.kept_out_documentation),
                           ('narrative', arguments.kept_out_narrative)):
        if packages:
            lines = package_catalogs(packages)
            report_kept_out(name, lines, judged(lines, references(lines), cut, plain),
                            cut(lines), earlier and earlier(lines))


if __name__ == "__main__":
    main()
