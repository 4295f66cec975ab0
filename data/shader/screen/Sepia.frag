// A brown tone by luminance, mixed in by Rate.
uniform sampler2D OrigPic;
uniform float Rate;
void main() {
    vec3 c = texture2D(OrigPic, gl_TexCoord[0].st).rgb;
    float y = dot(c, vec3(0.299, 0.587, 0.114));
    vec3 sepia = clamp(vec3(y * 1.07, y * 0.74, y * 0.43), 0.0, 1.0);
    gl_FragColor = vec4(mix(c, sepia, Rate), 1.0);
}
