#!/usr/bin/perl
# Corrects the entries that JUCE's LV2 wrapper lists for a discrete parameter.
#
# The wrapper writes each entry at its normalised value (0, 0.333, 0.667, 1)
# while the parameter itself is described with its plain range (0 to 3), so a
# host's generic controls and automation could not reach the upper choices.
# Every parameter whose range has one whole step per listed entry gets its
# entries at minimum, minimum + 1, ... instead. Running it twice changes nothing.
#
# Usage: fix-lv2-scale-points.pl <bundle>/dsp.ttl
use strict;
use warnings;

my $file = shift or die "usage: $0 <bundle>/dsp.ttl\n";

open my $in, '<', $file or die "$0: cannot read $file: $!\n";
my $ttl = do { local $/; <$in> };
close $in;

my $corrected = 0;

sub listEntriesAtTheirPlainValues
{
    my ($parameter) = @_;
    return $parameter unless $parameter =~ /lv2:scalePoint/;

    my ($minimum) = $parameter =~ /lv2:minimum\s+(\S+?)\s*;/;
    my ($maximum) = $parameter =~ /lv2:maximum\s+(\S+?)\s*;/;
    my $entries = () = $parameter =~ /rdf:value /g;

    die "$0: a listed parameter without a range in $file\n" unless defined $minimum && defined $maximum;
    return $parameter unless $minimum =~ /^-?\d+$/ && $maximum =~ /^-?\d+$/ && $maximum - $minimum == $entries - 1;

    my $index = 0;
    $parameter =~ s{rdf:value \S+ ;}{"rdf:value " . ($minimum + $index++) . " ;"}ge;
    ++$corrected;
    return $parameter;
}

# Each parameter is one statement, ended by a blank line.
$ttl =~ s{(\ta lv2:Parameter ;\n.*?\n\n)}{listEntriesAtTheirPlainValues ($1)}gse;

die "$0: no listed parameters found in $file\n" if $corrected == 0;

open my $out, '>', $file or die "$0: cannot write $file: $!\n";
print $out $ttl;
close $out;
